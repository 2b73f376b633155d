#include "quillfen/resources/internal/AudioDevice.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "quillfen/core/Config.h"
#include "quillfen/core/internal/LibraryMessages.h"
#include "quillfen/core/LogManager.h"
#include "quillfen/core/TextHelpers.h"

namespace qf {

namespace {

enum DeviceState { DEVICE_UNTRIED, DEVICE_OPENS, DEVICE_MISSING };

DeviceState device_state = DEVICE_UNTRIED;
bool told_headless = false;

// The few calls of OpenAL's device layer the engine makes itself, looked up
// in the OpenAL library the audio library plays through (so the engine
// needs no OpenAL headers or link of its own).
const int ALC_DEFAULT_DEVICE_SPECIFIER = 0x1004;
using AlcOpenDevice = void *(*)(const char *);
using AlcCloseDevice = char (*)(void *);
using AlcGetString = const char *(*)(void *, int);

// ALSA's error handler, as libasound declares it.
using AlsaErrorHandler = void (*)(const char *, int, const char *, int, const char *, ...);
using AlsaSetErrorHandler = int (*)(AlsaErrorHandler);

LogManager &log() { return LogManager::getInstance(); }

__attribute__((format(printf, 5, 6))) void alsaError(const char *file, int line,
                                                     const char *function, int, const char *fmt,
                                                     ...) {
  char text[512];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(text, sizeof(text), fmt, args);
  va_end(args);
  logLibraryMessage(5, std::string("ALSA: ") + text + " (" + (file ? file : "?") + ":" +
                           std::to_string(line) + ", " + (function ? function : "?") + ")");
}

// Keeps the sound system beneath the audio library off standard error:
// OpenAL Soft's own lines stay off unless ALSOFT_LOGLEVEL asks for them,
// and ALSA's go to the log. libasound stays loaded for the rest of the
// program, so its handler is always ours.
void quietSoundSystem() {
  setenv("ALSOFT_LOGLEVEL", "0", 0);
  void *p_alsa = dlopen("libasound.so.2", RTLD_LAZY);
  if (p_alsa == nullptr)
    return;
  auto set_handler = reinterpret_cast<AlsaSetErrorHandler>(dlsym(p_alsa, "snd_lib_error_set_handler"));
  if (set_handler != nullptr)
    set_handler(alsaError);
}

// The OpenAL library the audio library plays through, or null.
void *openAl() {
  void *p_library = dlopen("libopenal.so.1", RTLD_LAZY | RTLD_NOLOAD);
  return p_library != nullptr ? p_library : dlopen("libopenal.so.1", RTLD_LAZY);
}

DeviceState tryDevice() {
  quietSoundSystem();
  void *p_library = openAl();
  auto open = reinterpret_cast<AlcOpenDevice>(p_library ? dlsym(p_library, "alcOpenDevice") : nullptr);
  auto close = reinterpret_cast<AlcCloseDevice>(p_library ? dlsym(p_library, "alcCloseDevice") : nullptr);
  auto get_string = reinterpret_cast<AlcGetString>(p_library ? dlsym(p_library, "alcGetString") : nullptr);
  if (open == nullptr || close == nullptr || get_string == nullptr) {
    log().writeLog(10, "AudioDevice::open(): OpenAL cannot be asked for a device; the audio "
                      "library opens one itself.");
    return DEVICE_OPENS;
  }
  const char *p_name = get_string(nullptr, ALC_DEFAULT_DEVICE_SPECIFIER);
  const std::string name = escapeText(p_name != nullptr ? p_name : "");
  void *p_device = open(nullptr);
  if (p_device == nullptr) {
    const char *p_drivers = std::getenv("ALSOFT_DRIVERS");
    const std::string drivers =
        p_drivers != nullptr ? " (ALSOFT_DRIVERS is '" + escapeText(p_drivers) + "')" : "";
    log().writeLog("AudioDevice::open(): Warning! Cannot open the audio device '%s'%s; sounds "
                   "and music are silent.",
                   name.c_str(), drivers.c_str());
    return DEVICE_MISSING;
  }
  close(p_device);
  log().writeLog(10, "AudioDevice::open(): Sounds and music play through '%s'.", name.c_str());
  return DEVICE_OPENS;
}

} // namespace

bool isAudioLive() {
  if (Config::getInstance().getHeadless()) {
    if (!told_headless)
      log().writeLog(10, "AudioDevice::open(): Headless: sounds and music are silent.");
    told_headless = true;
    return false;
  }
  if (device_state == DEVICE_UNTRIED)
    device_state = tryDevice();
  return device_state == DEVICE_OPENS;
}

} // namespace qf
