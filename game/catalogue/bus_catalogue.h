#pragma once
// The bus catalogue: one list, in the order and with the indices that "CarID" and "Car<i>"
// use in the garage and in the driving scene alike.

#include <span>
#include <string>

#include "engine/core/colour.h"

namespace lintas {

struct BusDesc {
  std::string name;
  int priceRupiah = 0;
  float lengthMetres = 12.0f;
  float widthMetres = 2.5f;
  float heightMetres = 3.4f;
  int axles = 2;
  bool doubleDeck = false;
  engine::Colour body;
  engine::Colour stripe;
  engine::Colour roof;
};

// Bus 0 is owned from the first run and costs nothing; the rest climb past the starting
// million.
std::span<const BusDesc> BusCatalogue();

}  // namespace lintas
