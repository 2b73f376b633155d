// Writes the small sounds that tests and examples load, all plain sine tones:
// a short WAV beep and a short OGG Vorbis hum for the resource tests, and the
// coin room example's chime. Each goes to its place under the repository's
// top folder (the working folder unless given).
//
//   make_sound_fixtures [TOP]

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <SFML/Audio/OutputSoundFile.hpp>

namespace {

struct Tone {
  const char *path; // under the repository's top folder
  unsigned int sample_rate;
  double seconds;
  double frequency;
};

// The beep is played as a sound, the hum as looping music; the chime is the
// sound of a coin picked up.
const Tone TONES[] = {
    {"tests/fixtures/sounds/beep.wav", 11025, 0.20, 440.0},
    {"tests/fixtures/sounds/hum.ogg", 22050, 0.25, 330.0},
    {"examples/coin-room/sounds/coin.wav", 11025, 0.12, 1318.5},
};

// Half of full scale, with 5 ms ramps at both ends so that neither end clicks.
std::vector<sf::Int16> sineSamples(const Tone &tone) {
  const double pi = 3.14159265358979323846;
  const std::size_t count = static_cast<std::size_t>(tone.seconds * tone.sample_rate);
  const double ramp = 0.005 * tone.sample_rate;
  std::vector<sf::Int16> samples(count);
  for (std::size_t i = 0; i < count; i++) {
    const double t = static_cast<double>(i) / tone.sample_rate;
    const double edge = std::min(static_cast<double>(i), static_cast<double>(count - 1 - i));
    const double gain = std::min(1.0, edge / ramp);
    samples[i] = static_cast<sf::Int16>(16383.0 * gain * std::sin(2.0 * pi * tone.frequency * t));
  }
  return samples;
}

bool writeTone(const std::string &top, const Tone &tone) {
  const std::string path = top + "/" + tone.path;
  sf::OutputSoundFile file;
  if (!file.openFromFile(path, tone.sample_rate, 1)) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return false;
  }
  const std::vector<sf::Int16> samples = sineSamples(tone);
  file.write(samples.data(), samples.size());
  std::printf("%s: %.2f s, %.0f Hz, %u Hz mono\n", path.c_str(), tone.seconds, tone.frequency,
              tone.sample_rate);
  return true;
}

} // namespace

int main(int argc, char **argv) {
  // No sound card is needed, and none may be touched.
  setenv("ALSOFT_DRIVERS", "null", 0);
  const std::string top = argc > 1 ? argv[1] : ".";
  bool ok = true;
  for (const Tone &tone : TONES)
    ok = writeTone(top, tone) && ok;
  return ok ? 0 : 1;
}
