/*
 * Gathers the stream's bytes in a fixed zone and sends them to the descriptor on a flush, or when
 * the next bytes do not fit. The first errno is kept and stops later writes, so one check after
 * Terminer is enough. Destruction flushes nothing: Terminer must come first.
 */
#include "SortieDescripteur.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

TSortieDescripteur::TTampon::TTampon(int fd) : FFd(fd) { setp(FZone.data(), FZone.data() + FZone.size()); }

bool TSortieDescripteur::TTampon::Ecrire(const char* octets, std::size_t n) {
  while (n > 0 && FErreur == 0) {
    const ssize_t ecrits = ::write(FFd, octets, n);
    if (ecrits < 0) {
      // EINTR leaves FErreur at 0, so the same bytes are tried again.
      if (errno != EINTR) FErreur = errno;
      continue;
    }
    // A pipe may take 10 bytes of 64: the loop goes on with the other 54.
    octets += ecrits;
    n -= static_cast<std::size_t>(ecrits);
  }
  return FErreur == 0;
}

bool TSortieDescripteur::TTampon::Vider() {
  const bool ok = Ecrire(pbase(), static_cast<std::size_t>(pptr() - pbase()));
  setp(FZone.data(), FZone.data() + FZone.size());
  return ok;
}

TSortieDescripteur::TTampon::int_type TSortieDescripteur::TTampon::overflow(int_type c) {
  // Vider leaves the zone empty, so c has room.
  if (!Vider()) return traits_type::eof();
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

std::streamsize TSortieDescripteur::TTampon::xsputn(const char* octets, std::streamsize n) {
  const auto taille = static_cast<std::size_t>(n);
  if (taille <= static_cast<std::size_t>(epptr() - pptr())) {
    std::memcpy(pptr(), octets, taille);
    pbump(static_cast<int>(n));
    return n;
  }
  // a long write goes out at once, after what waits
  if (!Vider() || !Ecrire(octets, taille)) return 0;
  return n;
}

TSortieDescripteur::TSortieDescripteur(int fd) : FTampon(fd), FFlux(&FTampon) {}

bool TSortieDescripteur::Terminer() {
  FFlux.flush();
  return !Erreur();
}

std::error_code TSortieDescripteur::Erreur() const {
  if (FTampon.Erreur() != 0) return {FTampon.Erreur(), std::generic_category()};
  return {};
}
