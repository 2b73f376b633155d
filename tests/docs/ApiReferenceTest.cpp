// The API reference's inputs: the umbrella header holds every public header,
// and the comment filter turns the headers' // comments into what Doxygen
// reads as documentation, line for line.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/ScratchDir.h"

namespace fs = std::filesystem;

namespace {

// Holds two independent checks of the source tree under QF_SOURCE_DIR. The first walks engine/ and
// searches header text for include lines, without compiling anything. The second writes a small
// made-up header to a scratch folder, pipes it through the Perl comment filter and compares the
// whole output with a fixed string, so running it needs perl and a shell.
std::string sourceDir() { return QF_SOURCE_DIR; }

// Whether a header is one of the engine's own, in an internal/ folder.
bool isInternal(const fs::path &relative) {
  // Compares whole path components: core/internal/X.h matches, while a file called internal.h or a
  // folder called internals does not.
  for (const fs::path &part : relative)
    if (part == "internal")
      return true;
  return false;
}

// The umbrella holds every public header and no internal one; no public
// header includes an internal one, so a game that includes what is
// installed never needs what is not.
TEST(UmbrellaHeader, IncludesEveryPublicHeaderAndNoInternalOne) {
  const std::string umbrella = qftest::readFile(sourceDir() + "/engine/quillfen.h");
  // An empty text would pass the next check without proving anything.
  ASSERT_FALSE(umbrella.empty());
  EXPECT_EQ(std::string::npos, umbrella.find("/internal/"));
  const fs::path engine = sourceDir() + "/engine";
  int internal_headers = 0;
  for (const fs::directory_entry &entry : fs::recursive_directory_iterator(engine)) {
    // Taken relative to engine/, so a folder called internal somewhere above the source tree does
    // not make every header count as internal.
    const fs::path relative = fs::relative(entry.path(), engine);
    // Passes over folders and other file types, and the umbrella itself, which does not include
    // itself.
    if (entry.path().extension() != ".h" || relative == "quillfen.h")
      continue;
    if (isInternal(relative)) {
      internal_headers++;
      continue;
    }
    // generic_string() separates with forward slashes on every platform, as the include lines do:
    // core/X.h is looked for as "quillfen/core/X.h" after #include.
    const std::string include = "#include \"quillfen/" + relative.generic_string() + "\"";
    EXPECT_NE(std::string::npos, umbrella.find(include)) << include;
    // Searches the whole text, so even a comment that mentions an /internal/ path fails here.
    EXPECT_EQ(std::string::npos, qftest::readFile(entry.path().string()).find("/internal/"))
        << relative << " includes an internal header";
  }
  // If isInternal() stopped recognising the folders, this count would stay at zero.
  EXPECT_GT(internal_headers, 0) << "the walk found the internal headers";
}

// What the filter prints for a header file.
std::string filtered(const std::string &header) {
  // Error output is merged into the result, so a warning from perl also shows up as a difference.
  const std::string command =
      "perl " + sourceDir() + "/scripts/doxygen-comments.pl " + header + " 2>&1";
  std::FILE *p_pipe = popen(command.c_str(), "r");
  // The caller expects text that is not empty, so a pipe that cannot be opened still fails its
  // comparison.
  if (p_pipe == nullptr)
    return "";
  std::string out;
  char chunk[4096];
  std::size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, p_pipe)) > 0)
    out.append(chunk, got);
  // The status is zero only if the command ended normally with exit code 0; otherwise the captured
  // output, error messages included, is shown.
  EXPECT_EQ(0, pclose(p_pipe)) << out;
  return out;
}

TEST(DoxygenComments, CommentsBecomeDocumentationLineForLine) {
  qftest::ScratchDir dir;
  dir.writeFile("Widget.h", "#ifndef WIDGET_H\n"
                            "#define WIDGET_H\n"
                            "\n"
                            "// A widget: <quillfen/x.h>, 50% off, `a<b`.\n"
                            "\n"
                            "#include <string>\n"
                            "\n"
                            "extern const char *const NAME; // \"name\"\n"
                            "\n"
                            "class Widget {\n"
                            "public:\n"
                            "  // The size in cells.\n"
                            "  int getSize() const;\n"
                            "  void setSize(int size);\n"
                            "\n"
                            "  int getColor() const;\n"
                            "  // Draws it.\n"
                            "  void draw(int x,\n"
                            "            int y);\n"
                            "  void clear() { text = \"//\"; }\n"
                            "\n"
                            "private:\n"
                            "  std::string text;\n"
                            "};\n"
                            "\n"
                            "#endif\n");
  // The file's opening comment gains @file and is repeated on the class's own line, which keeps
  // the line count unchanged. setSize() and clear() have no comment and directly follow a
  // commented declaration, so they take over its text; getColor() comes after a blank line and
  // gets none. Angle brackets and the percent sign are escaped, except inside backticks, and the
  // // within a string literal is left alone.
  const std::string expected = "#ifndef WIDGET_H\n"
                               "#define WIDGET_H\n"
                               "\n"
                               "/// A widget: \\<quillfen/x.h\\>, 50\\% off, `a<b`. @file\n"
                               "\n"
                               "#include <string>\n"
                               "\n"
                               "extern const char *const NAME; ///< \"name\"\n"
                               "\n"
                               "/** A widget: \\<quillfen/x.h\\>, 50\\% off, `a<b`. */ "
                               "class Widget {\n"
                               "public:\n"
                               "  /// The size in cells.\n"
                               "  int getSize() const;\n"
                               "  void setSize(int size); ///< The size in cells.\n"
                               "\n"
                               "  int getColor() const;\n"
                               "  /// Draws it.\n"
                               "  void draw(int x,\n"
                               "            int y);\n"
                               "  void clear() { text = \"//\"; } ///< Draws it.\n"
                               "\n"
                               "private:\n"
                               "  std::string text;\n"
                               "};\n"
                               "\n"
                               "#endif\n";
  EXPECT_EQ(expected, filtered(dir.path() + "/Widget.h"));
}

} // namespace
