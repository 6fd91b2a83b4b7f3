// Included by the sources extract_examples.sh generates, after the
// examples' own #include lines and before their code: the calls the
// examples make go to the spies of docs_world.h, and DOCS_PRELUDE, which
// opens every example's function, declares the world's names (screen,
// font, score, lives, shipSprite, rockSprite, x, y, rx, ry, picture). In
// C++ score and lives are references, so that a game loop sees them
// change.
#ifndef WORDBLIT_TESTS_DOCS_DOCS_SPIES_H
#define WORDBLIT_TESTS_DOCS_DOCS_SPIES_H

#include "docs_world.h"

#define WordblitN DocsSpyWordblitN
#define WordblitBoxN DocsSpyWordblitBoxN
#define MeasureWordblitBoxN DocsSpyMeasureWordblitBoxN
#define WordblitCachedN DocsSpyWordblitCachedN
#define CreateWordblitCache DocsSpyCreateWordblitCache
#define FreeWordblitCache DocsSpyFreeWordblitCache
#define ForgetWordblitCacheFont DocsSpyForgetWordblitCacheFont
#define ClearWordblitCache DocsSpyClearWordblitCache
#define CreateWordblitLayoutN DocsSpyCreateWordblitLayoutN
#define CreateWordblitLayoutStyledN DocsSpyCreateWordblitLayoutStyledN
#define CreateWordblitLayoutMarkupN DocsSpyCreateWordblitLayoutMarkupN
#define FreeWordblitLayout DocsSpyFreeWordblitLayout
#define DrawWordblitLayout DocsSpyDrawWordblitLayout
#define CopySurface DocsSpyCopySurface
#define SDL_FreeSurface DocsSpyFreeSurface
#define TTF_CloseFont DocsSpyCloseFont
#define SDL_Flip DocsSpyFlip
#define SDL_UpdateRects DocsSpyUpdateRects
#define SDL_Delay DocsSpyDelay
#define CreateWordblitField DocsSpyCreateWordblitField
#define FreeWordblitField DocsSpyFreeWordblitField
#define DrawWordblitField DocsSpyDrawWordblitField

#ifdef __cplusplus
#define Wordblit DocsSpyWordblit
#define WordblitBox DocsSpyWordblitBox
#define MeasureWordblitBox DocsSpyMeasureWordblitBox
#define WordblitCached DocsSpyWordblitCached
#define CreateWordblitLayout DocsSpyCreateWordblitLayout
#define CreateWordblitLayoutStyled DocsSpyCreateWordblitLayoutStyled
#define CreateWordblitLayoutMarkup DocsSpyCreateWordblitLayoutMarkup
#define DOCS_WORLD_INT int&
#else
#define DOCS_WORLD_INT int
#endif

#define DOCS_PRELUDE                                  \
  DocsWorld* const docs_world = DocsTheWorld();       \
  SDL_Surface* screen = docs_world->screen;           \
  TTF_Font* font = docs_world->font;                  \
  DOCS_WORLD_INT score = docs_world->score;           \
  DOCS_WORLD_INT lives = docs_world->lives;           \
  SDL_Surface* shipSprite = docs_world->shipSprite;   \
  SDL_Surface* rockSprite = docs_world->rockSprite;   \
  int x = docs_world->x;                              \
  int y = docs_world->y;                              \
  int rx = docs_world->rx;                            \
  int ry = docs_world->ry;                            \
  SDL_Surface* picture = docs_world->picture;         \
  (void)screen, (void)font, (void)score, (void)lives; \
  (void)shipSprite, (void)rockSprite;                 \
  (void)x, (void)y, (void)rx, (void)ry, (void)picture;

#endif
