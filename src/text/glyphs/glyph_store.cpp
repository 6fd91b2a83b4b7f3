#include "text/glyphs/glyph_store.h"

#include <algorithm>
#include <utility>

namespace wordblit::detail {

GlyphSet* GlyphStore::SetFor(TTF_Font* font, FontSetting setting) {
  // The set is told apart by the font's identity in its own setting, with
  // the setting's style and outline: the probe glyph tells fonts apart in
  // any setting, and reading it without changing the setting keeps
  // SDL_ttf's glyph cache, which a change of style or outline empties.
  FontIdentity identity = FontIdentity::Of(font);
  identity.style = setting.style;
  identity.outline = setting.outline;
  return SetFor(font, std::move(identity));
}

GlyphSet* GlyphStore::SetFor(TTF_Font* font) {
  return SetFor(font, FontIdentity::Of(font));
}

GlyphSet* GlyphStore::SetFor(TTF_Font* font, FontIdentity identity) {
  // The identity views the font's names until a set keeps it.
  GlyphSet* found = nullptr;
  for (auto it = sets_.begin(); it != sets_.end(); ++it) {
    if ((*it)->font() == font && (*it)->identity() == identity) {
      sets_.splice(sets_.begin(), sets_, it);
      found = sets_.front().get();
      break;
    }
  }
  if (found == nullptr) {
    sets_.push_front(std::make_unique<GlyphSet>(font, std::move(identity)));
    found = sets_.front().get();
  }
  if (!Held(found)) held_.push_back(found);
  KeepWithinBudget();
  if (!enabled_) return nullptr;
  return found;
}

void GlyphStore::Trim() {
  if (callDepth_ == 0) held_.clear();
  KeepWithinBudget();
}

bool GlyphStore::Held(const GlyphSet* set) const {
  return std::find(held_.begin(), held_.end(), set) != held_.end();
}

void GlyphStore::KeepWithinBudget() {
  auto it = sets_.end();
  while (Bytes() > budget_ && it != sets_.begin()) {
    --it;
    if (Held(it->get())) continue;
    it = sets_.erase(it);
    ++evictions_;
  }
}

std::size_t GlyphStore::Bytes() const {
  std::size_t total = 0;
  for (const auto& set : sets_) total += set->bytes();
  return total;
}

void GlyphStore::Forget(TTF_Font* font) {
  sets_.remove_if([this, font](const std::unique_ptr<GlyphSet>& set) {
    if (set->font() != font) return false;
    held_.erase(std::remove(held_.begin(), held_.end(), set.get()),
                held_.end());
    return true;
  });
}

void GlyphStore::Clear() {
  sets_.clear();
  held_.clear();

  canvas_.clear();
  canvas_.shrink_to_fit();
  scratch_.clear();
  scratch_.shrink_to_fit();
}

void GlyphStore::SetBudget(std::size_t bytes) {
  budget_ = bytes;
  Trim();
}

GlyphStoreFigures GlyphStore::Figures() const {
  std::size_t glyphs = 0;
  for (const auto& set : sets_) glyphs += set->glyphCount();
  return {sets_.size(), glyphs, Bytes(), budget_, renders_, evictions_};
}

GlyphStore& TheGlyphStore() {
  static GlyphStore store;
  return store;
}

}  // namespace wordblit::detail
