#include "SortieDescripteur.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

TSortieDescripteur::TTampon::TTampon(int fd) : fd_(fd) { setp(zone_.data(), zone_.data() + zone_.size()); }

bool TSortieDescripteur::TTampon::Ecrire(const char* octets, std::size_t n) {
  while (n > 0 && erreur_ == 0) {
    const ssize_t ecrits = ::write(fd_, octets, n);
    if (ecrits < 0) {
      if (errno != EINTR) erreur_ = errno;
      continue;
    }
    octets += ecrits;
    n -= static_cast<std::size_t>(ecrits);
  }
  return erreur_ == 0;
}

bool TSortieDescripteur::TTampon::Vider() {
  const bool ok = Ecrire(pbase(), static_cast<std::size_t>(pptr() - pbase()));
  setp(zone_.data(), zone_.data() + zone_.size());
  return ok;
}

TSortieDescripteur::TTampon::int_type TSortieDescripteur::TTampon::overflow(int_type c) {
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

TSortieDescripteur::TSortieDescripteur(int fd) : tampon_(fd), flux_(&tampon_) {}

bool TSortieDescripteur::Terminer() {
  flux_.flush();
  return !Erreur();
}

std::error_code TSortieDescripteur::Erreur() const {
  if (tampon_.Erreur() != 0) return {tampon_.Erreur(), std::generic_category()};
  return {};
}
