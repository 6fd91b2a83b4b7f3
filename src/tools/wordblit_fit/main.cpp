// wordblit-fit: tells which strings of a program's text (a plain list or a
// gettext catalogue, a translation say) do not fit the box they are shown
// in, laid out with the library as WordblitBox lays them out, and at which
// point size they all would. It opens no window: SDL_ttf is all it starts.
//
//   wordblit-fit --font FILE --size PT --box WxH [--spacing N] [--pages N]
//                [--largest-size] [--allow-missing-glyphs]
//                [--allow-broken-words] STRINGS
//
// docs/wordblit-fit.md gives the formats, the output and the exit status;
// strings_file.h the formats, report.h the output.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <string>
#include <vector>

#include "fit_check.h"
#include "options.h"
#include "report.h"
#include "strings_file.h"

namespace wordblit_fit {

namespace {

const int kExitFit = 0, kExitMisfits = 1, kExitBadInput = 2;

int BadInput(const std::string& reason) {
  std::fprintf(stderr, "wordblit-fit: %s\n", reason.c_str());
  return kExitBadInput;
}

// Checks every string at --size (its layout and its glyphs) and adds the
// lines naming those that do not fit, and the summary, to *report; false, with
// *error set, when the font does not open or the library refuses a layout.
bool CheckStrings(const Options& options, const std::vector<FitString>& strings,
                  std::vector<std::string>* report, int* misfits,
                  std::string* error) {
  FontPtr font = OpenFont(options.font, options.pointSize, error);
  if (!font) return false;
  *misfits = 0;
  for (const FitString& string : strings) {
    Fit fit;
    std::string refused;
    if (!MeasureFit(font.get(), string.text, options.box, &fit, &refused)) {
      *error = options.strings + ":" + std::to_string(string.line) +
               ": cannot lay out at " + std::to_string(options.pointSize) +
               " pt: " + refused;
      return false;
    }
    fit.missing = FindMissingGlyphs(font.get(), string.text);
    Judge(options.box, options.allow, &fit);
    if (fit.fits) continue;
    ++*misfits;
    report->push_back(MisfitLine(options.strings, string, fit));
  }
  report->push_back(
      SummaryLine(options, static_cast<int>(strings.size()), *misfits));
  return true;
}

// --largest-size: adds its line to *report; false, with *error set, when
// the font does not open at a size.
bool FindLargestSize(const Options& options,
                     const std::vector<FitString>& strings,
                     std::vector<std::string>* report, std::string* error) {
  const int from = 4 * options.pointSize;
  const int found = LargestFittingSize(options.font, from, strings, options.box,
                                       options.allow, error);
  if (found < 0) return false;
  report->push_back(LargestSizeLine(found, from, options.pointSize));
  return true;
}

// Everything is worked out before anything is printed, so that bad input
// prints nothing on standard output.
int Run(const Options& options) {
  std::string error;
  std::vector<FitString> strings;
  if (!ReadStringsFile(options.strings, &strings, &error))
    return BadInput(error);
  if (TTF_Init() != 0)
    return BadInput(std::string("cannot start SDL_ttf: ") + TTF_GetError());
  std::vector<std::string> report;
  int misfits = 0;
  const bool done = CheckStrings(options, strings, &report, &misfits, &error) &&
                    (!options.largestSize ||
                     FindLargestSize(options, strings, &report, &error));
  TTF_Quit();
  if (!done) return BadInput(error);
  for (const std::string& line : report) std::printf("%s\n", line.c_str());
  return misfits == 0 ? kExitFit : kExitMisfits;
}

}  // namespace

}  // namespace wordblit_fit

int main(int argc, char** argv) {
  using wordblit_fit::Parsed;
  wordblit_fit::Options options;
  std::string error;
  switch (wordblit_fit::ParseOptions(argc, argv, &options, &error)) {
    case Parsed::kHelp: std::fputs(wordblit_fit::UsageText(), stdout); return 0;
    case Parsed::kBad:
      return wordblit_fit::BadInput(error +
                                    " (wordblit-fit --help gives the usage)");
    case Parsed::kRun: break;
  }
  return wordblit_fit::Run(options);
}
