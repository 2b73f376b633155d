// Synthesises the game's sound effects and music from nothing but arithmetic,
// so the files in sounds/ can be rebuilt at any time and always come out the
// same:
//
//   make_sounds [output folder]      (default: sounds)
//
// writes fire.wav, ghost1.wav, ghost2.wav and game-over.wav (mono, 16-bit,
// 44,100 Hz) and ghosts.ogg and dracula.ogg (stereo OGG Vorbis loops).
//
// Determinism: all noise comes from a fixed-seed generator of our own, and the
// C library's rand, which the audio library's OGG writer uses for its stream
// serial number, is seeded with a constant before each OGG file is opened.
//
// The music loops without a seam: every note, echo and filter is rendered on a
// circular buffer exactly one loop long, so whatever rings past the loop's end
// lands at its start, and the effects that carry state (filters, echoes) run
// over the loop twice so their state at the end is the state at the start.
//
// When this file is compiled with QF_MAKE_SOUNDS_NO_MAIN defined it provides
// only makeSounds() and the file list, for the test that regenerates the files.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <SFML/Audio/OutputSoundFile.hpp>

namespace qfsounds {

// One generated file: its name in the output folder, whether it is music, and
// the length in seconds it is made to have.
struct SoundFileRecipe {
  const char *name;
  bool is_music;
  double seconds;
};

const unsigned int SAMPLE_RATE = 44100;
const double PI = 3.14159265358979323846;
const double TWO_PI = 2 * PI;

// Peak levels the files are scaled to. 0.8 of full scale leaves room for the
// small overshoot that lossy coding adds, so nothing clips after decoding; the
// music sits lower still, so the effects stand out over it and the two played
// together keep their headroom.
const double EFFECT_PEAK = 0.8;
const double MUSIC_PEAK = 0.5;

// Loop lengths in sample frames, chosen as whole numbers of beats.
const std::size_t START_BEAT = SAMPLE_RATE * 60 / 70;        // 70 beats a minute
const std::size_t START_FRAMES = START_BEAT * 36;            // 9 bars of 4: ~30.9 s
const std::size_t GAME_BEAT = SAMPLE_RATE * 60 / 140;        // 140 beats a minute
const std::size_t GAME_FRAMES = GAME_BEAT * 64;              // 16 bars of 4: ~27.4 s

const SoundFileRecipe SOUND_FILES[] = {
    {"fire.wav", false, 0.32},
    {"ghost1.wav", false, 1.6},
    {"ghost2.wav", false, 2.6},
    {"game-over.wav", false, 2.9},
    {"ghosts.ogg", true, static_cast<double>(START_FRAMES) / SAMPLE_RATE},
    {"dracula.ogg", true, static_cast<double>(GAME_FRAMES) / SAMPLE_RATE},
};
const int SOUND_FILE_COUNT = sizeof(SOUND_FILES) / sizeof(SOUND_FILES[0]);

// ---------------------------------------------------------------- building blocks

// A small fixed-seed noise source (xorshift32), the same on every platform.
class Noise {
public:
  explicit Noise(std::uint32_t seed) : state(seed ? seed : 1u) {}
  // Uniform in [-1, 1).
  double next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<double>(state) / 2147483648.0 - 1.0;
  }
  // Uniform in [0, 1).
  double unit() { return (next() + 1.0) * 0.5; }

private:
  std::uint32_t state;
};

// Interleaved float samples, one or two channels.
struct Track {
  Track(std::size_t frame_count, unsigned int channel_count)
      : channels(channel_count), frames(frame_count), data(frame_count * channel_count, 0.0) {}
  unsigned int channels;
  std::size_t frames;
  std::vector<double> data;

  // Adds to a frame; with wrap, positions past the end continue at the start.
  void add(std::size_t frame, double left, double right, bool wrap) {
    if (frame >= frames) {
      if (!wrap)
        return;
      frame %= frames;
    }
    if (channels == 1) {
      data[frame] += 0.5 * (left + right);
    } else {
      data[2 * frame] += left;
      data[2 * frame + 1] += right;
    }
  }
};

double seconds(std::size_t frame) { return static_cast<double>(frame) / SAMPLE_RATE; }
std::size_t frames(double secs) { return static_cast<std::size_t>(secs * SAMPLE_RATE + 0.5); }
double midiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Equal-power pan: -1 left, 0 centre, +1 right.
void panGains(double pan, double &left, double &right) {
  const double angle = (pan + 1.0) * PI / 4;
  left = std::cos(angle);
  right = std::sin(angle);
}

// A band-limited sawtooth by the polyBLEP correction; phase in [0, 1).
double polyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

double sawAt(double phase, double dt) { return 2.0 * phase - 1.0 - polyBlep(phase, dt); }

double squareAt(double phase, double dt) {
  double value = phase < 0.5 ? 1.0 : -1.0;
  value += polyBlep(phase, dt);
  double shifted = phase + 0.5;
  if (shifted >= 1.0)
    shifted -= 1.0;
  value -= polyBlep(shifted, dt);
  return value;
}

// A resonant low-pass (the usual biquad), retunable per sample.
class LowPass {
public:
  void set(double cutoff, double q) {
    cutoff = std::min(std::max(cutoff, 20.0), SAMPLE_RATE * 0.45);
    const double w = TWO_PI * cutoff / SAMPLE_RATE;
    const double alpha = std::sin(w) / (2.0 * q);
    const double cosw = std::cos(w);
    const double a0 = 1.0 + alpha;
    b0 = (1.0 - cosw) / 2.0 / a0;
    b1 = (1.0 - cosw) / a0;
    b2 = b0;
    a1 = -2.0 * cosw / a0;
    a2 = (1.0 - alpha) / a0;
  }
  double run(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }

private:
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

// A band-pass of constant peak gain, retunable per sample.
class BandPass {
public:
  void set(double centre, double q) {
    centre = std::min(std::max(centre, 20.0), SAMPLE_RATE * 0.45);
    const double w = TWO_PI * centre / SAMPLE_RATE;
    const double alpha = std::sin(w) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    b0 = alpha / a0;
    b2 = -b0;
    a1 = -2.0 * std::cos(w) / a0;
    a2 = (1.0 - alpha) / a0;
  }
  double run(double x) {
    const double y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }

private:
  double b0 = 0, b2 = 0, a1 = 0, a2 = 0;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

// Attack, then exponential decay with the given time constant; a short
// linear fade closes the last fade seconds so every voice ends at zero.
double envelope(double t, double attack, double decay, double length, double fade = 0.01) {
  if (t < 0 || t >= length)
    return 0.0;
  double level = t < attack ? t / attack : std::exp(-(t - attack) / decay);
  if (t > length - fade)
    level *= (length - t) / fade;
  return level;
}

// Echoes a whole track: each channel gets copies delayed by delay seconds,
// each quieter by feedback, the right channel's taps a little later for width.
// With wrap the echoes of the loop's end land at its start.
void echo(Track &track, double delay, double feedback, int taps, bool wrap) {
  const Track dry = track;
  for (int tap = 1; tap <= taps; tap++) {
    const double gain = std::pow(feedback, tap);
    for (unsigned int ch = 0; ch < track.channels; ch++) {
      const std::size_t shift = frames(delay * tap * (ch == 0 ? 1.0 : 1.07));
      for (std::size_t i = 0; i < track.frames; i++) {
        std::size_t to = i + shift;
        if (to >= track.frames) {
          if (!wrap)
            break;
          to %= track.frames;
        }
        track.data[to * track.channels + ch] += gain * dry.data[i * track.channels + ch];
      }
    }
  }
}

// Scales the track so its largest sample is exactly level.
void normalise(Track &track, double level = EFFECT_PEAK) {
  double peak = 0;
  for (double v : track.data)
    peak = std::max(peak, std::fabs(v));
  if (peak <= 0)
    return;
  const double gain = level / peak;
  for (double &v : track.data)
    v *= gain;
}

int writeTrack(const std::string &path, const Track &track, bool is_ogg) {
  std::vector<sf::Int16> samples(track.data.size());
  for (std::size_t i = 0; i < samples.size(); i++) {
    const double v = std::max(-1.0, std::min(1.0, track.data[i]));
    samples[i] = static_cast<sf::Int16>(std::lround(v * 32767.0));
  }
  // The OGG writer draws its stream serial number from rand().
  if (is_ogg)
    std::srand(20240611u);
  sf::OutputSoundFile file;
  if (!file.openFromFile(path, SAMPLE_RATE, track.channels)) {
    std::fprintf(stderr, "make_sounds: cannot write '%s'\n", path.c_str());
    return -1;
  }
  file.write(samples.data(), samples.size());
  return 0;
}

// ---------------------------------------------------------------- sound effects

// A shot: a bright downward "pew", a crack of noise and a low thump.
Track makeFire() {
  const double length = 0.32;
  Track track(frames(length), 1);
  Noise noise(0x5EED0001u);
  LowPass crack_filter;
  crack_filter.set(5200, 0.9);
  double pew_phase = 0;
  double thump_phase = 0;
  for (std::size_t i = 0; i < track.frames; i++) {
    const double t = seconds(i);
    const double pew_hz = 1500.0 * std::exp(-t * 22.0) + 170.0;
    const double dt = pew_hz / SAMPLE_RATE;
    pew_phase += dt;
    pew_phase -= std::floor(pew_phase);
    const double pew = 0.55 * squareAt(pew_phase, dt) * envelope(t, 0.002, 0.06, length);
    const double crack = crack_filter.run(noise.next()) * envelope(t, 0.001, 0.018, length);
    const double thump_hz = 55.0 + 110.0 * std::exp(-t * 30.0);
    thump_phase += TWO_PI * thump_hz / SAMPLE_RATE;
    const double thump = std::sin(thump_phase) * envelope(t, 0.002, 0.07, length);
    // Gentle saturation gives the shot its punch.
    track.data[i] = std::tanh(1.6 * (0.6 * pew + 1.1 * crack + 0.9 * thump));
  }
  normalise(track);
  return track;
}

// One wailing voice: a tone that swells, glides from high to low with a
// growing vibrato, with a breath of noise around its second harmonic.
struct Wail {
  double start_hz;
  double end_hz;
  double glide;         // seconds for most of the glide
  double vibrato_hz;
  double vibrato_depth; // fraction of the pitch
  double attack;
  double decay;
  double length;
  double breath;        // level of the breathy noise
  double growl;         // depth of the rough amplitude wobble (0 for none)
  double growl_hz;
  double drive;         // saturation (1 for clean)
  double cutoff_start;
  double cutoff_end;
  std::uint32_t seed;
};

Track makeWail(const Wail &w, double echo_delay, double echo_feedback) {
  Track track(frames(w.length), 1);
  Noise noise(w.seed);
  BandPass breath_filter;
  LowPass tone_filter;
  double phase1 = 0, phase2 = 0, sub_phase = 0;
  for (std::size_t i = 0; i < track.frames; i++) {
    const double t = seconds(i);
    const double glide = std::exp(-t / w.glide);
    // A small rise at the start makes it a cry rather than a plain fall.
    const double rise = 1.0 + 0.12 * std::sin(PI * std::min(t / 0.3, 1.0));
    const double vibrato =
        1.0 + w.vibrato_depth * std::min(t / 0.5, 1.0) * std::sin(TWO_PI * w.vibrato_hz * t);
    const double hz = (w.end_hz + (w.start_hz - w.end_hz) * glide) * rise * vibrato;
    // Two voices a few cents apart beat slowly against each other.
    phase1 += hz / SAMPLE_RATE;
    phase1 -= std::floor(phase1);
    phase2 += hz * 1.006 / SAMPLE_RATE;
    phase2 -= std::floor(phase2);
    sub_phase += 0.5 * hz / SAMPLE_RATE;
    sub_phase -= std::floor(sub_phase);
    const double dt = hz / SAMPLE_RATE;
    double tone = 0.5 * (sawAt(phase1, dt) + sawAt(phase2, dt * 1.006));
    tone_filter.set(w.cutoff_end + (w.cutoff_start - w.cutoff_end) * glide, 1.4);
    tone = tone_filter.run(tone);
    tone += 0.6 * std::sin(TWO_PI * phase1);
    if (w.growl > 0)
      tone += 0.5 * std::sin(TWO_PI * sub_phase);
    breath_filter.set(hz * 2.0, 6.0);
    const double breath = w.breath * breath_filter.run(noise.next());
    double level = envelope(t, w.attack, w.decay, w.length, 0.05);
    if (w.growl > 0)
      level *= 1.0 - w.growl * (0.5 + 0.5 * std::sin(TWO_PI * w.growl_hz * t));
    track.data[i] = std::tanh(w.drive * (tone + breath) * level) / std::tanh(w.drive);
  }
  echo(track, echo_delay, echo_feedback, 3, false);
  // Whatever the echoes brought in, the file still ends in silence.
  const std::size_t fade = frames(0.08);
  for (std::size_t i = 0; i < fade; i++)
    track.data[track.frames - 1 - i] *= static_cast<double>(i) / fade;
  normalise(track);
  return track;
}

// A ghost's death: a thin wail gliding down and fading away.
Track makeGhost1() {
  Wail w{760, 300, 0.55, 6.0, 0.035, 0.07, 0.36, 1.6, 0.35, 0, 0, 1.2, 3200, 900, 0x5EED0002u};
  return makeWail(w, 0.13, 0.32);
}

// A megaghost's death: lower, longer, rougher and driven harder.
Track makeGhost2() {
  Wail w{300, 62, 0.8, 3.4, 0.06, 0.05, 0.65, 2.6, 0.5, 0.55, 27.0, 2.6, 2400, 380, 0x5EED0003u};
  return makeWail(w, 0.19, 0.38);
}

// A brassy note with a wah: two detuned saws through a low-pass whose cutoff
// opens at the start of the note; vibrato grows on long notes.
void addBrass(Track &track, double start, double hz, double length, double gain,
              double vibrato_depth) {
  LowPass filter;
  double p1 = 0, p2 = 0;
  const std::size_t first = frames(start);
  const std::size_t count = frames(length);
  for (std::size_t i = 0; i < count; i++) {
    const double t = seconds(i);
    const double vib = 1.0 + vibrato_depth * std::min(t / 0.4, 1.0) * std::sin(TWO_PI * 5.2 * t);
    const double f = hz * vib;
    p1 += f / SAMPLE_RATE;
    p1 -= std::floor(p1);
    p2 += f * 1.004 / SAMPLE_RATE;
    p2 -= std::floor(p2);
    const double dt = f / SAMPLE_RATE;
    const double wah = 1.0 - std::exp(-t / 0.06);
    filter.set(hz * (1.5 + 5.0 * wah * std::exp(-t / 0.5)), 2.2);
    const double tone = filter.run(0.5 * (sawAt(p1, dt) + sawAt(p2, dt * 1.004)));
    const double level = envelope(t, 0.03, length * 0.9, length, 0.06);
    track.add(first + i, gain * tone * level, gain * tone * level, false);
  }
}

// The game-over sting: four falling notes, the last one long and wavering,
// over a deep drum.
Track makeGameOver() {
  const double length = 2.9;
  Track track(frames(length), 1);
  const double notes[] = {64, 63, 62, 61}; // E4, D#4, D4, C#4
  const double starts[] = {0.0, 0.38, 0.76, 1.14};
  const double lengths[] = {0.36, 0.36, 0.36, 1.7};
  for (int n = 0; n < 4; n++) {
    addBrass(track, starts[n], midiToHz(notes[n]), lengths[n], 0.8, n == 3 ? 0.02 : 0.0);
    addBrass(track, starts[n], midiToHz(notes[n] - 12), lengths[n], 0.5, n == 3 ? 0.02 : 0.0);
  }
  // The drum under the last note.
  double phase = 0;
  const std::size_t drum_start = frames(1.14);
  for (std::size_t i = 0; drum_start + i < track.frames; i++) {
    const double t = seconds(i);
    phase += TWO_PI * (45.0 + 50.0 * std::exp(-t * 12.0)) / SAMPLE_RATE;
    track.data[drum_start + i] += 0.9 * std::sin(phase) * envelope(t, 0.003, 0.35, length - 1.14, 0.05);
  }
  normalise(track);
  return track;
}

// ---------------------------------------------------------------- music

// A pad note: two detuned saws through a gently moving low-pass, slow attack
// and release, panned; rendered circularly into the loop.
void addPad(Track &track, std::size_t start, double hz, double length, double gain, double pan) {
  LowPass filter;
  double p1 = 0, p2 = 0;
  double left, right;
  panGains(pan, left, right);
  const double release = 2.5;
  const std::size_t count = frames(length + release);
  for (std::size_t i = 0; i < count; i++) {
    const double t = seconds(i);
    const double f1 = hz * 0.9965;
    const double f2 = hz * 1.0035;
    p1 += f1 / SAMPLE_RATE;
    p1 -= std::floor(p1);
    p2 += f2 / SAMPLE_RATE;
    p2 -= std::floor(p2);
    filter.set(700.0 + 350.0 * std::sin(TWO_PI * 0.15 * t), 0.8);
    const double tone = filter.run(0.5 * (sawAt(p1, f1 / SAMPLE_RATE) + sawAt(p2, f2 / SAMPLE_RATE)));
    double level = std::min(t / 1.8, 1.0);
    if (t > length)
      level *= std::exp(-(t - length) / 0.6) * (1.0 - (t - length) / release);
    track.add(start + i, gain * left * tone * level, gain * right * tone * level, true);
  }
}

// A music-box note: a sine with a bell-like overtone and a long ring.
void addBell(Track &track, std::size_t start, double hz, double gain, double pan) {
  double left, right;
  panGains(pan, left, right);
  const double length = 3.0;
  const std::size_t count = frames(length);
  for (std::size_t i = 0; i < count; i++) {
    const double t = seconds(i);
    const double tone = std::sin(TWO_PI * hz * t) + 0.35 * std::sin(TWO_PI * hz * 2.76 * t) * std::exp(-t * 3.0) +
                        0.15 * std::sin(TWO_PI * hz * 5.4 * t) * std::exp(-t * 6.0);
    const double level = envelope(t, 0.004, 0.7, length, 0.2);
    track.add(start + i, gain * left * tone * level, gain * right * tone * level, true);
  }
}

// A theremin-like cry that glides between two pitches.
void addTheremin(Track &track, std::size_t start, double from_hz, double to_hz, double length,
                 double gain, double pan) {
  double left, right;
  panGains(pan, left, right);
  double phase = 0;
  const std::size_t count = frames(length);
  for (std::size_t i = 0; i < count; i++) {
    const double t = seconds(i);
    const double u = t / length;
    const double glide = 0.5 - 0.5 * std::cos(PI * std::min(u * 1.6, 1.0));
    const double hz = (from_hz + (to_hz - from_hz) * glide) * (1.0 + 0.012 * std::sin(TWO_PI * 5.5 * t));
    phase += TWO_PI * hz / SAMPLE_RATE;
    const double tone = std::sin(phase) + 0.12 * std::sin(2 * phase);
    const double level = std::sin(PI * u) * std::sin(PI * u);
    track.add(start + i, gain * left * tone * level, gain * right * tone * level, true);
  }
}

// Wind: noise through a slowly wandering band-pass. The noise is one loop
// long and the filter runs over it twice, so the result repeats exactly.
void addWind(Track &track, double gain, std::uint32_t seed) {
  Noise noise(seed);
  std::vector<double> source(track.frames);
  for (double &v : source)
    v = noise.next();
  BandPass filters[2];
  for (int pass = 0; pass < 2; pass++) {
    for (std::size_t i = 0; i < track.frames; i++) {
      const double u = static_cast<double>(i) / track.frames;
      for (unsigned int ch = 0; ch < 2; ch++) {
        // Two sweeps per loop, the channels out of step.
        const double centre = 500.0 + 380.0 * std::sin(TWO_PI * (2.0 * u + 0.3 * ch));
        filters[ch].set(centre, 4.0);
        const double v = filters[ch].run(source[(i + ch * track.frames / 2) % track.frames]);
        if (pass == 1) {
          const double swell = 0.6 + 0.4 * std::sin(TWO_PI * (3.0 * u) + ch);
          track.data[i * 2 + ch] += gain * v * swell;
        }
      }
    }
  }
}

// The start screen's music: slow minor chords on a pad, a music box with a
// long echo, wind, a low drone and now and then a ghostly theremin.
Track makeStartMusic() {
  Track track(START_FRAMES, 2);
  const std::size_t bar = START_BEAT * 4;
  // A minor, F major, D minor, E major (the raised seventh sounds haunted).
  const int chords[][4] = {{45, 57, 60, 64}, {41, 57, 60, 65}, {38, 57, 62, 65}, {40, 56, 59, 64}};
  const int progression[] = {0, 1, 2, 3, 0, 1, 2, 3, 3};
  const double pans[] = {0.0, -0.45, 0.45, -0.15};
  for (int b = 0; b < 9; b++) {
    const int *chord = chords[progression[b]];
    for (int n = 0; n < 4; n++)
      addPad(track, bar * b, midiToHz(chord[n]), seconds(bar) * 0.92, n == 0 ? 0.30 : 0.20, pans[n]);
  }
  // The music box: beat positions and notes (A minor with its raised seventh).
  struct BellNote {
    int beat;
    int note;
  };
  const BellNote bells[] = {{0, 76},  {2, 72},  {3, 71},  {4, 69},  {7, 64},  {8, 77},  {10, 76},
                            {11, 74}, {12, 72}, {14, 69}, {16, 74}, {18, 72}, {19, 71}, {20, 69},
                            {22, 65}, {24, 68}, {26, 71}, {27, 74}, {28, 76}, {30, 75}, {32, 68},
                            {33, 71}, {34, 76}, {35, 80}};
  Track box(START_FRAMES, 2);
  double pan = -0.3;
  for (const BellNote &b : bells) {
    addBell(box, START_BEAT * static_cast<std::size_t>(b.beat), midiToHz(b.note), 0.22, pan);
    pan = -pan;
  }
  echo(box, 60.0 / 70.0 * 0.75, 0.45, 4, true);
  for (std::size_t i = 0; i < track.data.size(); i++)
    track.data[i] += box.data[i];
  // The drone on A, breathing slowly (four breaths per loop). Its pitch is
  // rounded to a whole number of cycles per loop so it meets itself at the seam.
  const double drone_cycles = std::round(55.0 * seconds(track.frames));
  for (std::size_t i = 0; i < track.frames; i++) {
    const double u = static_cast<double>(i) / track.frames;
    const double v = 0.12 * std::sin(TWO_PI * drone_cycles * u) * (0.7 + 0.3 * std::sin(TWO_PI * 4.0 * u));
    track.data[2 * i] += v;
    track.data[2 * i + 1] += v;
  }
  // Ghostly cries in the second and last quarters of the loop.
  addTheremin(track, START_BEAT * 10, midiToHz(76), midiToHz(69), 5.0, 0.10, 0.5);
  addTheremin(track, START_BEAT * 29, midiToHz(81), midiToHz(68), 6.0, 0.09, -0.5);
  addWind(track, 0.35, 0x5EED0004u);
  normalise(track, MUSIC_PEAK);
  return track;
}

// Drum sounds for the game music.
void addKick(Track &track, std::size_t start, double gain) {
  double phase = 0;
  const double length = 0.35;
  for (std::size_t i = 0; i < frames(length); i++) {
    const double t = seconds(i);
    phase += TWO_PI * (48.0 + 110.0 * std::exp(-t * 28.0)) / SAMPLE_RATE;
    const double v = gain * std::tanh(2.0 * std::sin(phase)) * envelope(t, 0.001, 0.12, length);
    track.add(start + i, v, v, true);
  }
}

void addSnare(Track &track, std::size_t start, double gain, Noise &noise) {
  LowPass filter;
  filter.set(6500, 0.7);
  const double length = 0.25;
  for (std::size_t i = 0; i < frames(length); i++) {
    const double t = seconds(i);
    const double body = std::sin(TWO_PI * 185.0 * t) * envelope(t, 0.001, 0.05, length);
    const double rattle = filter.run(noise.next()) * envelope(t, 0.001, 0.07, length);
    const double v = gain * (0.5 * body + 0.8 * rattle);
    track.add(start + i, v * 0.9, v, true);
  }
}

void addHat(Track &track, std::size_t start, double gain, double decay, Noise &noise, double pan) {
  double left, right;
  panGains(pan, left, right);
  double previous = 0;
  const double length = decay * 6;
  for (std::size_t i = 0; i < frames(length); i++) {
    const double t = seconds(i);
    const double n = noise.next();
    const double high = n - previous; // a crude high-pass leaves the hiss
    previous = n;
    const double v = gain * high * envelope(t, 0.0005, decay, length, 0.005);
    track.add(start + i, left * v, right * v, true);
  }
}

// A plucked, growling bass note.
void addBass(Track &track, std::size_t start, double hz, double length, double gain) {
  LowPass filter;
  double p1 = 0, p2 = 0;
  const std::size_t count = frames(length);
  for (std::size_t i = 0; i < count; i++) {
    const double t = seconds(i);
    p1 += hz / SAMPLE_RATE;
    p1 -= std::floor(p1);
    p2 += hz * 0.5 / SAMPLE_RATE;
    p2 -= std::floor(p2);
    filter.set(hz * (1.5 + 9.0 * std::exp(-t / 0.05)), 3.0);
    const double tone = filter.run(sawAt(p1, hz / SAMPLE_RATE) + 0.5 * squareAt(p2, 0.5 * hz / SAMPLE_RATE));
    const double v = gain * std::tanh(1.8 * tone) * envelope(t, 0.003, 0.25, length, 0.02);
    track.add(start + i, v, v, true);
  }
}

// A gothic organ: additive partials like pulled drawbars, with a rotating
// speaker's wobble between the channels.
void addOrgan(Track &track, std::size_t start, double hz, double length, double gain, double pan) {
  double left, right;
  panGains(pan, left, right);
  const double partials[] = {1.0, 2.0, 3.0, 4.0, 6.0, 8.0};
  const double levels[] = {1.0, 0.8, 0.45, 0.35, 0.2, 0.15};
  const std::size_t count = frames(length);
  for (std::size_t i = 0; i < count; i++) {
    const double t = seconds(i);
    double tone = 0;
    for (int k = 0; k < 6; k++)
      tone += levels[k] * std::sin(TWO_PI * hz * partials[k] * t);
    const double level = envelope(t, 0.008, length * 2.0, length, 0.03);
    const double rotor = 0.15 * std::sin(TWO_PI * 6.5 * t);
    const double v = gain * tone * level;
    track.add(start + i, v * left * (1.0 + rotor), v * right * (1.0 - rotor), true);
  }
}

// The play music: drums, a driving bass, a gothic organ riff and arpeggios,
// in D minor at 140 beats a minute.
Track makeGameMusic() {
  Track track(GAME_FRAMES, 2);
  Noise noise(0x5EED0005u);
  const std::size_t beat = GAME_BEAT;
  const std::size_t eighth = beat / 2;
  const std::size_t sixteenth = beat / 4;
  const double sixteenth_s = seconds(sixteenth);

  // Chords per bar, as bass roots and the notes the arpeggio walks through.
  struct Chord {
    int root;
    int notes[4];
  };
  const Chord dm{38, {62, 65, 69, 74}}, bb{34, {58, 62, 65, 70}}, a{33, {61, 64, 69, 73}},
      gm{31, {55, 62, 67, 70}}, c{36, {60, 64, 67, 72}};
  const Chord bars[16] = {dm, dm, bb, a, dm, dm, bb, a, gm, dm, bb, a, gm, c, bb, a};

  for (int b = 0; b < 16; b++) {
    const std::size_t bar_start = beat * 4 * static_cast<std::size_t>(b);
    // Drums: kick on 1 and 3 with a push before 3, snare on 2 and 4, hats on
    // every eighth, an open hat before the bar line.
    addKick(track, bar_start, 0.75);
    addKick(track, bar_start + 2 * beat, 0.75);
    addKick(track, bar_start + beat + 3 * sixteenth, 0.45);
    if (b % 4 == 3)
      addKick(track, bar_start + 3 * beat + 2 * sixteenth, 0.5);
    addSnare(track, bar_start + beat, 0.55, noise);
    addSnare(track, bar_start + 3 * beat, 0.55, noise);
    for (int e = 0; e < 8; e++) {
      const bool open = e == 7;
      addHat(track, bar_start + eighth * static_cast<std::size_t>(e), open ? 0.22 : 0.16,
             open ? 0.09 : 0.025, noise, e % 2 ? 0.35 : -0.35);
    }
    // Bass: root on the eighths with an octave jump and a lead-in.
    const int pattern[8] = {0, 0, 12, 0, 0, 12, 0, 7};
    for (int e = 0; e < 8; e++)
      addBass(track, bar_start + eighth * static_cast<std::size_t>(e),
              midiToHz(bars[b].root + pattern[e]), seconds(eighth) * 0.9, 0.42);
    // Arpeggio in sixteenths in the second half of the loop.
    if (b >= 8) {
      const int order[8] = {0, 1, 2, 3, 2, 1, 2, 3};
      for (int s = 0; s < 16; s++) {
        const int note = bars[b].notes[order[s % 8]] + (s >= 8 ? 12 : 0);
        addOrgan(track, bar_start + sixteenth * static_cast<std::size_t>(s), midiToHz(note),
                 sixteenth_s * 0.8, 0.07, s % 2 ? 0.5 : -0.5);
      }
    }
  }

  // The organ riff: a mordent and a falling run, answered lower, in the
  // first half; long chords under the arpeggios in the second.
  struct RiffNote {
    int sixteenth;
    int note;
    int length; // in sixteenths
  };
  const RiffNote riff[] = {
      {0, 69, 1},  {1, 67, 1},  {2, 69, 6},  {8, 67, 1},  {9, 65, 1},  {10, 64, 1}, {11, 62, 1},
      {12, 61, 4}, {16, 62, 8}, {24, 57, 4}, {28, 58, 4}, {32, 58, 4}, {36, 62, 4}, {40, 65, 4},
      {44, 70, 4}, {48, 69, 4}, {52, 67, 2}, {54, 64, 2}, {56, 61, 8}};
  for (int half = 0; half < 2; half++) {
    const std::size_t phrase = beat * 16 * static_cast<std::size_t>(half);
    for (const RiffNote &r : riff) {
      const std::size_t at = phrase + sixteenth * static_cast<std::size_t>(r.sixteenth);
      const double len = sixteenth_s * r.length * 0.95;
      addOrgan(track, at, midiToHz(r.note), len, 0.16, -0.1);
      addOrgan(track, at, midiToHz(r.note - 12), len, 0.12, 0.1);
    }
  }
  for (int b = 8; b < 16; b++) {
    const std::size_t bar_start = beat * 4 * static_cast<std::size_t>(b);
    for (int n = 0; n < 3; n++)
      addOrgan(track, bar_start, midiToHz(bars[b].notes[n] - 12), seconds(beat * 4) * 0.97, 0.07,
               -0.4 + 0.4 * n);
  }
  normalise(track, MUSIC_PEAK);
  return track;
}

Track makeSound(int index) {
  switch (index) {
  case 0:
    return makeFire();
  case 1:
    return makeGhost1();
  case 2:
    return makeGhost2();
  case 3:
    return makeGameOver();
  case 4:
    return makeStartMusic();
  default:
    return makeGameMusic();
  }
}

// Writes every sound and music file into folder (which must exist); 0, or -1
// if a file could not be written.
int makeSounds(const std::string &folder) {
  for (int i = 0; i < SOUND_FILE_COUNT; i++) {
    const Track track = makeSound(i);
    if (writeTrack(folder + "/" + SOUND_FILES[i].name, track, SOUND_FILES[i].is_music) != 0)
      return -1;
  }
  return 0;
}

} // namespace qfsounds

#ifndef QF_MAKE_SOUNDS_NO_MAIN
int main(int argc, char **argv) {
  const std::string folder = argc > 1 ? argv[1] : "sounds";
  if (qfsounds::makeSounds(folder) != 0)
    return 1;
  for (int i = 0; i < qfsounds::SOUND_FILE_COUNT; i++)
    std::printf("%s/%s\n", folder.c_str(), qfsounds::SOUND_FILES[i].name);
  return 0;
}
#endif
