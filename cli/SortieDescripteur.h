#pragma once
// An output stream over a file descriptor that keeps the system's reason for a failed write:
// the standard library's streams lose errno between the failing call and the check.

#include <array>
#include <ostream>
#include <streambuf>
#include <system_error>

class TSortieDescripteur {
public:
  explicit TSortieDescripteur(int fd);
  TSortieDescripteur(const TSortieDescripteur&) = delete;
  TSortieDescripteur& operator=(const TSortieDescripteur&) = delete;

  std::ostream& Flux() { return FFlux; }
  // Writes what is buffered; false when any write failed.
  bool Terminer();
  // The first error met; empty while none.
  std::error_code Erreur() const;

private:
  class TTampon final : public std::streambuf {
  public:
    explicit TTampon(int fd);
    bool Vider();
    int Erreur() const { return FErreur; }

  protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* octets, std::streamsize n) override;
    int sync() override { return Vider() ? 0 : -1; }

  private:
    bool Ecrire(const char* octets, std::size_t n);

    int FFd;
    int FErreur = 0;
    std::array<char, 64 * 1024> FZone{};
  };

  TTampon FTampon;
  std::ostream FFlux;
};
