// What the documentation's examples run in and how the docs_examples test
// watches them (docs_examples.cpp): the world whose screen, font, picture
// and game variables the examples use, Explode() for the collision
// example, and the spies that stand in for the library's, SDL's and
// SDL_ttf's calls the examples make (the printers, the cache, the layouts,
// the edit fields), each doing the real call and noting what it did. C and
// C++; the generated sources reach the spies through docs_spies.h.
#ifndef WORDBLIT_TESTS_DOCS_DOCS_WORLD_H
#define WORDBLIT_TESTS_DOCS_DOCS_WORLD_H

#include <SDL.h>
#include <SDL_ttf.h>
#include <stddef.h>

#include "wordblit.h"

#ifdef __cplusplus
extern "C" {
#endif

// The names an example may use without declaring them.
typedef struct DocsWorld {
  SDL_Surface* screen;  // 640 x 480 x 32, black before each example
  TTF_Font* font;       // the test font at 12 points
  int score;            // a game's score and lives, for the HUD
  int lives;
  SDL_Surface* shipSprite;  // two sprites for the collision test, and
  SDL_Surface* rockSprite;  // where they are: (x, y) and (rx, ry)
  int x;
  int y;
  int rx;
  int ry;
  SDL_Surface* picture;  // 640 x 480 x 32, a picture to draw text over: a
                         // gradient in squares of two shades
} DocsWorld;

DocsWorld* DocsTheWorld(void);

// What the collision example does on a hit: counts it.
void Explode(void);

SDL_Surface* DocsSpyWordblitN(SDL_Surface* dest, TTF_Font* font,
                              const char* text, size_t length,
                              SDL_Rect* location, SDL_Color fg, SDL_Color bg,
                              int flags);
SDL_Surface* DocsSpyWordblitBoxN(SDL_Surface* dest, TTF_Font* font,
                                 const char* text, size_t length,
                                 SDL_Rect* location, SDL_Color fg, SDL_Color bg,
                                 int flags, int wrapWidth, int lineSpacing);
int DocsSpyMeasureWordblitBoxN(TTF_Font* font, const char* text, size_t length,
                               int flags, int wrapWidth, int lineSpacing,
                               int* w, int* h);
bool DocsSpyWordblitCachedN(WordblitCache* cache, SDL_Surface* dest,
                            TTF_Font* font, const char* text, size_t length,
                            SDL_Rect* location, SDL_Color fg, SDL_Color bg,
                            int flags, int wrapWidth, int lineSpacing);
WordblitCache* DocsSpyCreateWordblitCache(size_t maxBytes);
void DocsSpyFreeWordblitCache(WordblitCache* cache);
void DocsSpyForgetWordblitCacheFont(WordblitCache* cache, TTF_Font* font);
void DocsSpyClearWordblitCache(WordblitCache* cache);
WordblitLayout* DocsSpyCreateWordblitLayoutN(TTF_Font* font, const char* text,
                                             size_t length, int flags,
                                             int wrapWidth, int lineSpacing);
WordblitLayout* DocsSpyCreateWordblitLayoutStyledN(
    TTF_Font* font, const char* text, size_t length, int flags, int wrapWidth,
    int lineSpacing, const WordblitStyle* style);
WordblitLayout* DocsSpyCreateWordblitLayoutMarkupN(
    TTF_Font* font, const char* markup, size_t length, int flags, int wrapWidth,
    int lineSpacing, const WordblitStyle* style);
void DocsSpyFreeWordblitLayout(WordblitLayout* layout);
SDL_Surface* DocsSpyDrawWordblitLayout(SDL_Surface* dest,
                                       const WordblitLayout* layout,
                                       const WordblitView* view,
                                       SDL_Rect* location, SDL_Color fg,
                                       SDL_Color bg);
SDL_Surface* DocsSpyCopySurface(SDL_Surface* surface);
void DocsSpyFreeSurface(SDL_Surface* surface);
void DocsSpyCloseFont(TTF_Font* font);
// Also plays the game: the score goes up by 10 at the third frame, and an
// SDL_QUIT event is pushed at the fifth (later for the examples whose check
// presses keys); a loop still running 45 frames after it fails the test.
int DocsSpyFlip(SDL_Surface* screen);
// Keeps a copy of the screen as each update shows it, where the check asks
// for one.
void DocsSpyUpdateRects(SDL_Surface* screen, int count, SDL_Rect* rects);
// Does not wait: the examples run at once.
void DocsSpyDelay(Uint32 ms);
WordblitField* DocsSpyCreateWordblitField(TTF_Font* font, int flags, int width,
                                          int lines, size_t maxBytes,
                                          const WordblitStyle* style);
void DocsSpyFreeWordblitField(WordblitField* field);
int DocsSpyDrawWordblitField(SDL_Surface* dest, const WordblitField* field,
                             const SDL_Rect* location, SDL_Color fg,
                             SDL_Color bg, SDL_Color selection, SDL_Color caret,
                             int showCaret);

#ifdef __cplusplus
}

#include <string>

SDL_Surface* DocsSpyWordblit(SDL_Surface* dest, TTF_Font* font,
                             std::string text, SDL_Rect* location, SDL_Color fg,
                             SDL_Color bg, int flags);
SDL_Surface* DocsSpyWordblitBox(SDL_Surface* dest, TTF_Font* font,
                                const std::string& text, SDL_Rect* location,
                                SDL_Color fg, SDL_Color bg, int flags,
                                int wrapWidth, int lineSpacing);
int DocsSpyMeasureWordblitBox(TTF_Font* font, const std::string& text,
                              int flags, int wrapWidth, int lineSpacing, int* w,
                              int* h);
bool DocsSpyWordblitCached(WordblitCache* cache, SDL_Surface* dest,
                           TTF_Font* font, const std::string& text,
                           SDL_Rect* location, SDL_Color fg, SDL_Color bg,
                           int flags, int wrapWidth, int lineSpacing);
WordblitLayout* DocsSpyCreateWordblitLayout(TTF_Font* font,
                                            const std::string& text, int flags,
                                            int wrapWidth, int lineSpacing);
WordblitLayout* DocsSpyCreateWordblitLayoutStyled(TTF_Font* font,
                                                  const std::string& text,
                                                  int flags, int wrapWidth,
                                                  int lineSpacing,
                                                  const WordblitStyle* style);
WordblitLayout* DocsSpyCreateWordblitLayoutMarkup(TTF_Font* font,
                                                  const std::string& markup,
                                                  int flags, int wrapWidth,
                                                  int lineSpacing,
                                                  const WordblitStyle* style);

// One example as extract_examples.sh found it: its page, the page's line of
// its first code line, its language, the check its mark names ("" for
// none) and the function that runs it.
struct DocsExample {
  const char* page;
  int line;
  const char* language;
  const char* check;
  void (*run)();
};

// Defined by the generated C++ source.
extern const DocsExample kDocsExamples[];
extern const int kDocsExampleCount;
extern const int kDocsSkippedCount;  // blocks marked as declarations

#endif

#endif
