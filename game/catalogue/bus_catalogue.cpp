/*
 * Holds the fixed table of buses and hands out a read-only view of it. The table is built on the
 * first call and lives until the program ends, so the span stays valid and each call refers to the
 * same entries.
 */
#include "game/catalogue/bus_catalogue.h"

#include <array>

namespace lintas {
namespace {

// Maps 0..255 to 0..1 with full opacity, so 51 becomes 0.2. Values outside the range are not
// clamped.
constexpr engine::Colour Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

}  // namespace

std::span<const BusDesc> BusCatalogue() {
  // The size must change along with the rows: a row too many does not compile, while a row too few
  // leaves a nameless bus priced 0 at the end. Fields left out take the defaults of BusDesc, such
  // as a width of 2.5 m and two axles.
  static const std::array<BusDesc, 7> catalogue = {{
      {.name = "Mini Kota", .priceRupiah = 0, .lengthMetres = 8.0f, .widthMetres = 2.2f, .heightMetres = 2.9f,
       .body = Rgb(242, 242, 235), .stripe = Rgb(30, 120, 200), .roof = Rgb(220, 220, 215)},
      {.name = "Sinar Pagi", .priceRupiah = 350000, .lengthMetres = 10.0f, .widthMetres = 2.4f, .heightMetres = 3.2f,
       .body = Rgb(250, 200, 40), .stripe = Rgb(200, 40, 30), .roof = Rgb(240, 240, 240)},
      {.name = "Hijau Lestari", .priceRupiah = 600000, .lengthMetres = 12.0f, .heightMetres = 3.5f,
       .body = Rgb(40, 150, 80), .stripe = Rgb(250, 250, 250), .roof = Rgb(30, 110, 60)},
      {.name = "Merah Delima", .priceRupiah = 850000, .lengthMetres = 12.0f, .heightMetres = 3.7f,
       .body = Rgb(190, 30, 40), .stripe = Rgb(250, 210, 60), .roof = Rgb(160, 20, 30)},
      {.name = "Biru Samudra", .priceRupiah = 1200000, .lengthMetres = 12.5f, .heightMetres = 3.8f,
       .body = Rgb(30, 70, 160), .stripe = Rgb(120, 200, 250), .roof = Rgb(20, 50, 120)},
      {.name = "Jetliner Hitam", .priceRupiah = 1800000, .lengthMetres = 13.5f, .heightMetres = 3.9f, .axles = 3,
       .body = Rgb(35, 35, 40), .stripe = Rgb(230, 120, 20), .roof = Rgb(60, 60, 70)},
      {.name = "Tingkat Emas", .priceRupiah = 2500000, .lengthMetres = 13.5f, .heightMetres = 4.2f, .axles = 3,
       .doubleDeck = true, .body = Rgb(245, 240, 225), .stripe = Rgb(200, 160, 40), .roof = Rgb(200, 160, 40)},
  }};
  return catalogue;
}

}  // namespace lintas
