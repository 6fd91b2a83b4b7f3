// The edit fields' section: two panels, the name entry and the message
// box, with the fields placed in them and drawn as they are.
#include "gallery/scene_look.h"
#include "gallery/sections.h"

namespace gallery {

int DrawFields(SDL_Surface* target, const Fonts& fonts, const Column& column,
               GalleryFields& fields, int y) {
  y = DrawHeading(target, fonts, column,
                  "Edit fields: typed into with SDL's key and mouse events", y);
  const int panelWidth = PanelWidth(column.width, 2);
  const int panelHeight = fields.MessageHeight() + 2 * kPadding;
  const int left = PanelX(column, 2, 0), right = PanelX(column, 2, 1);
  FillPanel(target, left, y, panelWidth, panelHeight, Panel::kFlat);
  FillPanel(target, right, y, panelWidth, panelHeight, Panel::kFlat);
  // The name entry is one line, centred in its panel from top to bottom.
  fields.Place(left + kPadding, y + (panelHeight - fields.NameHeight()) / 2,
               right + kPadding, y + kPadding);
  fields.Draw(target);
  return DrawCaptions(target, fonts, column,
                      {"WordblitField, one line: the last word\n"
                       "selected with Shift+Ctrl+Left, then Enter",
                       "Three lines, wrapped and scrolled to the\n"
                       "caret; GetWordblitFieldChange says\n"
                       "what to update"},
                      y + panelHeight);
}

}  // namespace gallery
