/*
 * Turns bracketed markup into plain text and a list of styled spans in a single pass. Read copies
 * ordinary characters and hands each bracketed tag to Tag, which appends a span and pushes an Open
 * entry, or passes it on to Closing, which fills in the span's length and pops the entry. Span
 * positions are byte offsets in the plain text, so they depend on how much has been copied so far.
 * The first fault sets SDL's error and ends the read.
 */
#include "text/styled/markup.h"

#include <cstddef>

#include "util/internal/error.h"

namespace wordblit::detail {
namespace {

// A tag's kind: its name and the style it gives (0 for a colour).
struct Kind {
  const char* name;
  int style;
};
// An entry's index is the kind kept in Open. Style 0 marks the kind that takes a value, so a new
// style tag needs a nonzero style.
const Kind kKinds[] = {{"color", 0},
                       {"b", TTF_STYLE_BOLD},
                       {"i", TTF_STYLE_ITALIC},
                       {"u", TTF_STYLE_UNDERLINE},
                       {"s", TTF_STYLE_STRIKETHROUGH}};

int KindOf(const std::string& name) {
  for (int k = 0; k < static_cast<int>(sizeof kKinds / sizeof kKinds[0]); ++k) {
    if (name == kKinds[k].name) return k;
  }
  return -1;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#rrggbb" as a colour, or false.
bool ReadColour(const std::string& value, SDL_Color* colour) {
  // The length is checked first, as the loop reads up to value[6]. "#ff8000" gives 255, 128, 0.
  if (value.size() != 7 || value[0] != '#') return false;
  Uint8 channels[3];
  for (int c = 0; c < 3; ++c) {
    const int high = HexDigit(value[1 + 2 * c]);
    const int low = HexDigit(value[2 + 2 * c]);
    if (high < 0 || low < 0) return false;
    channels[c] = static_cast<Uint8>(high * 16 + low);
  }
  *colour = {channels[0], channels[1], channels[2], 0};
  return true;
}

// A tag still open: its kind, where it began in the markup, and its span.
struct Open {
  int kind;
  std::size_t at;
  std::size_t span;
};

class Reader {
 public:
  Reader(const char* caller, const std::string& markup, std::string* plain,
         std::vector<WordblitSpan>* spans)
      : caller_(caller), markup_(markup), plain_(plain), spans_(spans) {}

  bool Read() {
    std::size_t i = 0;
    while (i < markup_.size()) {
      const char c = markup_[i];
      if (c != '[') {
        plain_->push_back(c);
        ++i;
        continue;
      }
      // A doubled bracket stands for one. A "]" outside a tag is copied as it is, so "a[[b]" reads
      // as "a[b]".
      if (i + 1 < markup_.size() && markup_[i + 1] == '[') {
        plain_->push_back('[');
        i += 2;
        continue;
      }
      const std::size_t close = markup_.find(']', i);
      if (close == std::string::npos) {
        return Refuse("a tag is not closed by \"]\"", i);
      }
      if (!Tag(markup_.substr(i + 1, close - i - 1), i)) return false;
      i = close + 1;
    }
    // The last entry is the innermost open tag, and the error gives the byte where that one began.
    if (!open_.empty()) {
      return Refuse("a tag is left open", open_.back().at);
    }
    return true;
  }

 private:
  bool Refuse(const char* why, std::size_t at) {
    SetError("%s: %s at byte %zu of the markup", caller_, why, at);
    return false;
  }

  bool Tag(const std::string& tag, std::size_t at) {
    if (!tag.empty() && tag[0] == '/') return Closing(tag.substr(1), at);
    const std::size_t equals = tag.find('=');
    const std::string name = tag.substr(0, equals);
    const int kind = KindOf(name);
    if (kind < 0) return Refuse("an unknown tag", at);
    // The span starts at the present end of the plain text with length 0, which Closing replaces.
    // Keeping the colour is the default, and a colour tag clears it below.
    WordblitSpan span = {
        plain_->size(), 0, {0, 0, 0, 0}, kKinds[kind].style, 1};
    if (kKinds[kind].style == 0) {
      if (equals == std::string::npos ||
          !ReadColour(tag.substr(equals + 1), &span.fg)) {
        return Refuse("a bad colour", at);
      }
      span.keepColor = 0;
    } else if (equals != std::string::npos) {
      return Refuse("an unknown tag", at);
    }
    // The span is remembered by index, taken before the push: a pointer would be lost when the
    // vector grows.
    open_.push_back({kind, at, spans_->size()});
    spans_->push_back(span);
    return true;
  }

  // Tags must close in the reverse of the order they opened, so the name has to match the
  // innermost one. The loop just picks the message: in "[b][i]x[/b]" the b is open but lies under
  // i.
  bool Closing(const std::string& name, std::size_t at) {
    const int kind = KindOf(name);
    if (kind < 0) return Refuse("an unknown tag", at);
    if (open_.empty()) return Refuse("a closing tag with none open", at);
    if (open_.back().kind != kind) {
      for (const Open& o : open_) {
        if (o.kind == kind) {
          return Refuse("a closing tag across another tag still open", at);
        }
      }
      return Refuse("a closing tag with none open", at);
    }
    WordblitSpan& span = (*spans_)[open_.back().span];
    // For "a[b]cd[/b]" first is 1 and the plain text is 3 bytes long here, so the span has 2
    // bytes.
    span.bytes = plain_->size() - span.first;
    open_.pop_back();
    return true;
  }

  const char* caller_;
  const std::string& markup_;
  std::string* plain_;
  std::vector<WordblitSpan>* spans_;
  std::vector<Open> open_;
};

}  // namespace

bool ReadMarkup(const char* caller, const std::string& markup,
                std::string* plain, std::vector<WordblitSpan>* spans) {
  // Whatever the two held is dropped, and after a refusal they hold what was read before the
  // fault. The markup must not be the same string as *plain, or it would be emptied here.
  plain->clear();
  spans->clear();
  return Reader(caller, markup, plain, spans).Read();
}

}  // namespace wordblit::detail
