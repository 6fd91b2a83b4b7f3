// A plain greedy line breaker, written apart from the library's, to pre-break
// a paragraph for Wordblit at the places WordblitBox wraps it.
#ifndef WORDBLIT_BENCH_GREEDY_WRAP_H
#define WORDBLIT_BENCH_GREEDY_WRAP_H

#include <SDL_ttf.h>

#include <string>
#include <vector>

// The lines of `paragraph` (words with one space between each two, no "\n")
// no wider than `width` as TTF_SizeText measures them: each line starts with
// the next word and takes the following words, each with the space before
// it, while it still fits. Empty when a word alone is wider than `width` or
// SDL_ttf cannot measure a line: this breaker never cuts a word.
std::vector<std::string> GreedyWrap(TTF_Font* font,
                                    const std::string& paragraph, int width);

#endif
