// Where the system gives no batches of openings: each file is opened alone.

#include "io/LotDeTetes.h"

struct TLotDeTetes::Anneau {};

TLotDeTetes::TLotDeTetes(TContexteLecture& contexte) : FContexte(contexte) {}

TLotDeTetes::~TLotDeTetes() { Liberer(); }

void TLotDeTetes::Preparer(std::span<const std::string>, std::size_t) { LaisserLot(); }
