#!/usr/bin/env python3
"""Writes the forged files that scripts/bench-fichiers-hostiles.sh reads, one folder each:
small files that claim far more work or memory than they hold.

Usage: scripts/fichiers-hostiles.py FOLDER
"""
import ctypes
import os
import struct
import sys

XMP_DEBUT = ('<x:xmpmeta xmlns:x="adobe:ns:meta/"><rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">'
             '<rdf:Description xmlns:dc="http://purl.org/dc/elements/1.1/">')
XMP_FIN = '</rdf:Description></rdf:RDF></x:xmpmeta>'


def brotli(octets):
    enc = ctypes.CDLL('libbrotlienc.so.1')
    taille = ctypes.c_size_t(len(octets) + 1024)
    sortie = ctypes.create_string_buffer(taille.value)
    if not enc.BrotliEncoderCompress(11, 22, 0, ctypes.c_size_t(len(octets)), octets, ctypes.byref(taille), sortie):
        sys.exit('Brotli encoder failed')
    return sortie.raw[:taille.value]


def boite(type_, contenu):
    return struct.pack('>I', len(contenu) + 8) + type_ + contenu


def pleine(type_, version, contenu):
    return boite(type_, bytes([version, 0, 0, 0]) + contenu)


def ecrire(chemin, octets):
    os.makedirs(os.path.dirname(chemin), exist_ok=True)
    with open(chemin, 'wb') as f:
        f.write(octets)


def jxl_brob(nb):
    # each box inflates to one byte over what one box may give
    bombe = boite(b'brob', b'Exif' + brotli(bytes(4 * 1024 * 1024 + 1)))
    tete = b'\0\0\0\x0cJXL \r\n\x87\n' + boite(b'ftyp', b'jxl \0\0\0\0jxl ')
    return tete + bombe * nb + boite(b'jxlc', b'\xff\x0a\0\0')


def heic_ilocs(nb):
    # items without extent bytes: 6 bytes each, 4096 per box
    items = b''.join(struct.pack('>HHH', i, 0, 1) for i in range(1, 4097))
    iloc = pleine(b'iloc', 0, b'\0\0' + struct.pack('>H', 4096) + items)
    infe = pleine(b'infe', 2, struct.pack('>HH', 1, 0) + b'Exif' + b'\0')
    iinf = pleine(b'iinf', 0, struct.pack('>H', 1) + infe)
    return boite(b'ftyp', b'heic\0\0\0\0mif1heic') + pleine(b'meta', 0, iinf + iloc * nb)


def xmp(corps):
    return (XMP_DEBUT + corps + XMP_FIN).encode()


def legende(taille):
    return xmp('<dc:description><rdf:Alt><rdf:li xml:lang="x-default">' + 'a' * taille +
               '</rdf:li></rdf:Alt></dc:description>')


def mots_cles(taille):
    n = taille // 20
    return xmp('<dc:subject><rdf:Bag>' + '<rdf:li>m</rdf:li>' * n + '</rdf:Bag></dc:subject>')


def heic_xmp(paquet):
    infe = pleine(b'infe', 2, struct.pack('>HH', 2, 0) + b'mime' + b'XMP\0application/rdf+xml\0')
    iinf = pleine(b'iinf', 0, struct.pack('>H', 1) + infe)
    ftyp = boite(b'ftyp', b'heic\0\0\0\0mif1heic')

    def meta(origine):
        iloc = pleine(b'iloc', 0, b'\x44\0' + struct.pack('>HHHHII', 1, 2, 0, 1, origine, len(paquet)))
        return pleine(b'meta', 0, iinf + iloc)
    origine = len(ftyp) + len(meta(0)) + 8
    return ftyp + meta(origine) + boite(b'mdat', paquet)


def webp_xmp(paquet):
    chunk = b'XMP ' + struct.pack('<I', len(paquet)) + paquet + (b'\0' if len(paquet) % 2 else b'')
    return b'RIFF' + struct.pack('<I', len(chunk) + 4) + b'WEBP' + chunk


def png_xmp(paquet):
    def chunk(type_, donnees):
        return struct.pack('>I', len(donnees)) + type_ + donnees + b'\0\0\0\0'
    ihdr = chunk(b'IHDR', struct.pack('>IIBBBBB', 1, 1, 8, 2, 0, 0, 0))
    return b'\x89PNG\r\n\x1a\n' + ihdr + chunk(b'iTXt', b'XML:com.adobe.xmp\0\0\0\0\0' + paquet) + chunk(b'IEND', b'')


def main():
    racine = sys.argv[1]
    ecrire(f'{racine}/jxl300/a.jxl', jxl_brob(300))
    ecrire(f'{racine}/jxl4000/a.jxl', jxl_brob(4000))
    ecrire(f'{racine}/heic1000/a.heic', heic_ilocs(1000))
    ecrire(f'{racine}/heic4000/a.heic', heic_ilocs(4000))
    grande = legende(16 * 1000 * 1000)
    ecrire(f'{racine}/xmp-legende/a.webp', webp_xmp(grande))
    ecrire(f'{racine}/xmp-legende/a.png', png_xmp(grande))
    ecrire(f'{racine}/xmp-legende/a.heic', heic_xmp(grande))
    ecrire(f'{racine}/xmp-mots-cles/a.webp', webp_xmp(mots_cles(5500 * 1024)))
    # JPEGs without IPTC whose sidecars all lead to one 2 MiB packet
    ecrire(f'{racine}/sidecars/commun.data', legende(2 * 1024 * 1024))
    for i in range(300):
        ecrire(f'{racine}/sidecars/i{i:03}.jpg', b'\xff\xd8\xff\xd9')
        lien = f'{racine}/sidecars/i{i:03}.xmp'
        if not os.path.lexists(lien):
            os.symlink('commun.data', lien)


main()
