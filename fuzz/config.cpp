// The configuration reader: any file "qf-config.txt" is read and applied
// without a crash or hang, every setting is in its range afterwards, and the
// same file loads to the same settings every time.

#include <cstddef>
#include <cstdint>
#include <string>

#include <quillfen/core/Config.h>
#include <quillfen/core/TextHelpers.h>

#include "FuzzSupport.h"

namespace {

// Every setting back to a fixed start, so each load starts from the same
// place.
void resetSettings(qf::Config &config) {
  config.setWindowHorizontalPixels(1024);
  config.setWindowVerticalPixels(768);
  config.setWindowHorizontalChars(80);
  config.setWindowVerticalChars(24);
  config.setWindowStyle(qf::WINDOW_STYLE_DEFAULT);
  config.setWindowScaling(qf::SCALING_STRETCH);
  config.setWindowBackgroundColor(0);
  config.setFrameTime(33);
  config.setWindowTitle("Quillfen");
  config.setShowMouse(false);
  config.setHeadless(false);
  config.setFontFile("qf-font.ttf");
  config.setRandomSeed(0);
}

// Every setting, as one text.
std::string settingsText(const qf::Config &config) {
  return qf::toString(config.getWindowHorizontalPixels()) + " " +
         qf::toString(config.getWindowVerticalPixels()) + " " +
         qf::toString(config.getWindowHorizontalChars()) + " " +
         qf::toString(config.getWindowVerticalChars()) + " " +
         qf::toString(config.getWindowStyle()) + " " +
         qf::toString(static_cast<int>(config.getWindowScaling())) + " " +
         qf::toString(config.getWindowBackgroundColor()) + " " +
         qf::toString(config.getFrameTime()) + " [" + config.getWindowTitle() + "] " +
         qf::boolToString(config.getShowMouse()) + " " + qf::boolToString(config.getHeadless()) +
         " [" + config.getFontFile() + "] " + qf::toString(config.getRandomSeed());
}

std::string loadFile(qf::Config &config) {
  resetSettings(config);
  qf::loadConfig(qf::readConfig());
  config.printConfig();
  return settingsText(config);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  qffuzz::startLogInScratchFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  qffuzz::writeFile(qf::CONFIG_FILENAME, qffuzz::textOf(data, size));
  qf::Config &config = qf::Config::getInstance();
  const std::string first = loadFile(config);
  qffuzz::require(config.inRange(), "a setting is out of its range after loading");
  const std::string second = loadFile(config);
  qffuzz::requireSame(first, second, "the same file loaded to other settings");
  qffuzz::require(config.getFrameTime() == 33, "the file changed the frame time");
  return 0;
}
