// The layers of a styled text's shown lines recorded: the shadow, the
// outline and the text, each glyph in its run's colour.
#include "text/paint/styled_recorder.h"

#include <algorithm>

#include "text/paint/block_painters.h"

namespace wordblit::detail {

StyledColourIds ColourIdsOf(const StyledText& styled) {
  const auto runs = static_cast<Uint16>(styled.Colours().size());
  return {static_cast<Uint16>(runs + 1), static_cast<Uint16>(runs + 2)};
}

StyledRecorder::StyledRecorder(const BlockLines& lines, const DrawingMode& mode,
                               StyledRecord* record)
    : lines_(lines),
      mode_(mode),
      call_(*lines.lineSet.styled),
      styled_(call_.styled()),
      record_(*record),
      kind_(mode.glyphs == Glyphs::kSolid ? GlyphKind::kMono
                                          : GlyphKind::kGray),
      ids_(ColourIdsOf(styled_)) {
  constexpr int kDecorations = TTF_STYLE_UNDERLINE | TTF_STYLE_STRIKETHROUGH;
  for (std::size_t r = 0; r < styled_.RunCount(); ++r) {
    if ((call_.StyleOfRun(r) & kDecorations) != 0) decorated_ = true;
    if (styled_.Run(r).colour != styled_.Run(0).colour) oneColour_ = false;
  }
}

bool StyledRecorder::Record() {
  record_.glyphs.clear();
  record_.runs.clear();
  record_.lines.clear();
  record_.owners.clear();
  record_.shadow = styled_.HasShadow();
  record_.outline = styled_.outline() > 0;
  record_.moved = StyledMovedShadow();
  if (record_.shadow && (record_.outline || oneColour_)) {
    record_.moved = {true, record_.outline ? kOutlineLayer : kTextLayer,
                     styled_.shadowX(), styled_.shadowY(), 0};
  }
  const bool recorded = lines_.ForEach(
      mode_, [&](std::size_t i, long long y, const LinePlaces& places) {
        return RecordLine(i, y, places);
      });
  if (record_.moved.moved) {
    record_.moved.owner = static_cast<Uint32>(record_.owners.size());
    record_.owners.push_back({ids_.shadow, kShadowLayer, 0, 0});
  }
  return recorded;
}

// A line's layers, bottom to top: the shadow (of the outline, if there is
// one; moved, nothing of it), the outline, the text; and the rows they
// reach, from its top less the top margin, as tall as the line and both
// margins.
bool StyledRecorder::RecordLine(std::size_t i, long long y,
                                const LinePlaces& places) {
  const int outline = styled_.outline();
  if (record_.shadow && !record_.moved.moved &&
      !RecordLayer(i, y, places,
                   {kShadowLayer, outline > 0, styled_.shadowX() - outline,
                    styled_.shadowY() - outline, ids_.shadow})) {
    return false;
  }
  if (outline > 0 &&
      !RecordLayer(i, y, places,
                   {kOutlineLayer, true, -outline, -outline, ids_.outline})) {
    return false;
  }
  if (!RecordLayer(i, y, places, {kTextLayer, false, 0, 0, 0})) return false;
  record_.lines.push_back(Extent(y));
  return true;
}

// The rows the line's glyphs and runs, the last recorded, reach (its
// owners', and a moved shadow's): within its band, from its top less the
// top margin, as tall as the line and both margins; empty (at y) when it
// has none.
StyledLinePut StyledRecorder::Extent(long long y) const {
  const std::size_t o0 =
      record_.lines.empty() ? 0 : record_.lines.back().owners;
  long long top = y, bottom = y;
  bool any = false;
  const auto add = [&](long long from, long long to) {
    if (from >= to) return;
    top = any ? std::min(top, from) : from;
    bottom = any ? std::max(bottom, to) : to;
    any = true;
  };
  const StyledMovedShadow& moved = record_.moved;
  for (std::size_t k = o0; k < record_.owners.size(); ++k) {
    const StyledOwner& o = record_.owners[k];
    add(o.top, o.bottom);
    if (moved.moved && o.layer == moved.of) {
      add(o.top + moved.dy, o.bottom + moved.dy);
    }
  }
  return {top, bottom, record_.glyphs.size(), record_.runs.size(),
          record_.owners.size()};
}

// One layer of line i at each of its places, moved by (dx, dy): the outline
// layer's glyphs or the text's, in their run's colours or all in one, with
// the layer's decorations.
bool StyledRecorder::RecordLayer(std::size_t i, long long y,
                                 const LinePlaces& places, LayerOf layer) {
  colourAt_ = nullptr;
  return lines_.ForEachPiece(i, [&](const LinePiece& piece) {
    return RecordPiece(i, y, piece, places, layer);
  });
}

// One piece of a line in one layer, at each of the line's places. The
// outline layer's own line: its outlined glyphs measure larger, so they
// are placed and measured in one walk and recorded from there.
bool StyledRecorder::RecordPiece(std::size_t i, long long y,
                                 const LinePiece& piece,
                                 const LinePlaces& places, LayerOf layer) {
  const LineSet& lineSet = lines_.lineSet;
  LineSize size = piece.size;
  if (layer.outline) {
    placed_.clear();
    StyledSource glyphs(call_, lineSet.LineText(i), lineSet.lines[i].source,
                        true);
    size = MeasureLine(glyphs, piece.begin, piece.end, lineSet.utf8,
                       piece.size.height,
                       [&](const PlacedGlyph& g) { placed_.push_back(g); });
    if (!size.known) {
      ReportLineFailed(i);
      return false;
    }
  }
  const long long top = y + layer.dy;
  for (int p = 0; p < places.count; ++p) {
    const long long left = places.x[p] + piece.x + layer.dx;
    NextPiece();
    if (!PutGlyphs(i, piece, size, left, top, layer)) {
      ReportLineFailed(i);
      return false;
    }
    if (decorated_) Decorate(i, piece, left, top, size, layer);
  }
  return true;
}

// The glyphs of a piece recorded with the line's (0, 0) at block column
// `left` of row `top`. False when a glyph cannot be rendered.
bool StyledRecorder::PutGlyphs(std::size_t i, const LinePiece& piece,
                               const LineSize& size, long long left,
                               long long top, LayerOf layer) {
  const LineSet& lineSet = lines_.lineSet;
  const char* base = lineSet.LineText(i);
  const std::size_t source = lineSet.lines[i].source;
  StyledSource runs(call_, base, source);
  const auto put = [&](const ClippedGlyph& g) {
    const Uint16 c =
        layer.colour != 0 ? layer.colour : ColourOf(runs, g.placed->at);
    const Uint32 owner = OwnerOf(c, layer.index);
    // Written in place, field by field: a whole put made aside and copied
    // in would be read back before its narrower stores land.
    StyledGlyphPut& to = record_.glyphs.emplace_back();
    GlyphPut& glyph = to.glyph;
    glyph.values = g.pixels->values.data();
    glyph.pitch = g.pixels->width;
    glyph.x = left + g.x;
    glyph.y = top + g.y;
    glyph.left = g.left;
    glyph.right = g.right;
    glyph.top = g.top;
    glyph.bottom = g.bottom;
    to.owner = owner;
    to.layer = layer.index;
    to.bytes = g.pixels->values.size();
    Reaches(owner, glyph.y + g.top, glyph.y + g.bottom);
  };
  if (!layer.outline) {
    StyledSource glyphs(call_, base, source);
    return ForEachClippedGlyph(glyphs, piece.begin, piece.end, lineSet.utf8,
                               kind_, size.width, size.height, put);
  }
  const int ascent = call_.ascent();
  for (const PlacedGlyph& g : placed_) {
    if (!ClipGlyph(g, kind_, ascent, size.width, size.height, put)) {
      return false;
    }
  }
  return true;
}

// The owner of the piece's glyphs of one colour in the layer, made on
// first use.
Uint32 StyledRecorder::OwnerOf(Uint16 colour, StyledLayerIndex layer) {
  if (colour == ownerColour_) return owner_;
  ownerColour_ = colour;
  for (const auto& known : owners_) {
    if (known.first == colour) return owner_ = known.second;
  }
  owner_ = static_cast<Uint32>(record_.owners.size());
  record_.owners.push_back({colour, layer, 0, 0});
  owners_.emplace_back(colour, owner_);
  return owner_;
}

// The owner's rows grown to hold [top, bottom).
void StyledRecorder::Reaches(Uint32 owner, long long top, long long bottom) {
  StyledOwner& o = record_.owners[owner];
  if (top >= bottom) return;
  if (o.top >= o.bottom) {
    o.top = top;
    o.bottom = bottom;
    return;
  }
  o.top = std::min(o.top, top);
  o.bottom = std::max(o.bottom, bottom);
}

// The colour id of the character at `at` (its run's), looked up once for all
// the rows of its glyph.
Uint16 StyledRecorder::ColourOf(StyledSource& runs, const char* at) {
  if (at != colourAt_) {
    colourAt_ = at;
    colour_ = static_cast<Uint16>(styled_.Run(runs.RunOf(at)).colour + 1);
  }
  return colour_;
}

bool RecordStyled(const BlockLines& lines, const DrawingMode& mode,
                  StyledRecord* record) {
  return StyledRecorder(lines, mode, record).Record();
}

StyledRecord& TheStyledRecord() {
  static StyledRecord record;
  return record;
}

}  // namespace wordblit::detail
