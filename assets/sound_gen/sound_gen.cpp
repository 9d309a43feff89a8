// sound_gen: writes the game's sounds as 16-bit mono WAV files into the folder it is given.
// Every sound is a short formula of sines, noise and envelopes, so the build needs no
// recorded audio. Deterministic: the noise comes from a fixed-seed generator.
//
//   sound_gen OUTPUT_FOLDER

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;  // samples per second
constexpr double kTau = 2.0 * std::numbers::pi;

struct Noise {
  std::uint32_t state = 0x12345678u;
  double Next() {  // -1..1
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<double>(state) / 2147483648.0 - 1.0;
  }
};

// Samples of `seconds` of sound, each `wave(t)` in -1..1 for t in seconds.
std::vector<double> Render(double seconds, const std::function<double(double)>& wave) {
  std::vector<double> samples(static_cast<std::size_t>(seconds * kRate));
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = wave(static_cast<double>(i) / kRate);
  return samples;
}

void PutLe(std::ofstream& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

bool WriteWav(const std::filesystem::path& file, const std::vector<double>& samples) {
  std::ofstream out(file, std::ios::binary);
  if (!out) return false;
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  PutLe(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  PutLe(out, 16, 4);
  PutLe(out, 1, 2);  // PCM
  PutLe(out, 1, 2);  // mono
  PutLe(out, kRate, 4);
  PutLe(out, kRate * 2, 4);
  PutLe(out, 2, 2);
  PutLe(out, 16, 2);
  out.write("data", 4);
  PutLe(out, dataBytes, 4);
  for (double s : samples) {
    const double clamped = std::fmax(-1.0, std::fmin(1.0, s));
    PutLe(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clamped * 32000.0))), 2);
  }
  return static_cast<bool>(out);
}

double Decay(double t, double perSecond) { return std::exp(-t * perSecond); }

std::vector<double> Click() {
  Noise noise;
  return Render(0.05, [&](double t) { return (0.6 * std::sin(kTau * 1800.0 * t) + 0.4 * noise.Next()) * Decay(t, 120.0); });
}

// The relay tick of an indicator: a sharp knock with a short ring.
std::vector<double> IndicatorTick() {
  Noise noise;
  return Render(0.08, [&](double t) {
    return 0.7 * std::sin(kTau * 900.0 * t) * Decay(t, 70.0) + 0.3 * noise.Next() * Decay(t, 300.0);
  });
}

// A pneumatic door: a hiss of noise swelling and fading, with a thump at the end when closing.
std::vector<double> Door(bool closing) {
  Noise noise;
  const double length = 0.9;
  double low = 0.0;
  return Render(length, [&, closing](double t) {
    low += 0.25 * (noise.Next() - low);  // a little low-pass keeps the hiss soft
    const double swell = std::sin(std::numbers::pi * t / length);
    double s = 0.5 * low * swell;
    const double thumpAt = closing ? length - 0.15 : 0.05;
    if (t >= thumpAt) s += 0.8 * std::sin(kTau * 70.0 * (t - thumpAt)) * Decay(t - thumpAt, 25.0);
    return s;
  });
}

// One second of a diesel idle that loops without a click: every partial is a whole number of
// cycles per second. The game changes the pitch with the engine speed.
std::vector<double> EngineHum() {
  return Render(1.0, [](double t) {
    const double firing = 0.5 + 0.5 * std::sin(kTau * 30.0 * t);
    return 0.35 * std::sin(kTau * 60.0 * t) + 0.2 * std::sin(kTau * 120.0 * t) * firing +
           0.1 * std::sin(kTau * 180.0 * t) + 0.05 * std::sin(kTau * 240.0 * t);
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: sound_gen OUTPUT_FOLDER\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  const std::pair<const char*, std::vector<double>> sounds[] = {
      {"click", Click()},          {"indicator_tick", IndicatorTick()}, {"door_open", Door(false)},
      {"door_close", Door(true)},  {"engine_hum", EngineHum()},
  };
  for (const auto& [name, samples] : sounds) {
    const std::filesystem::path file = folder / (std::string(name) + ".wav");
    if (!WriteWav(file, samples)) {
      std::cerr << "sound_gen: could not write " << file << "\n";
      return 1;
    }
  }
  return 0;
}
