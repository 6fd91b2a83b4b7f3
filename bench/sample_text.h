// The sample texts of the benchmarks. Plain C++ with no SDL in it, so that
// the SDL2_ttf program of bench/box_peer.cpp draws the very same paragraph.
#ifndef WORDBLIT_BENCH_SAMPLE_TEXT_H
#define WORDBLIT_BENCH_SAMPLE_TEXT_H

#include <string>

// A text of `lines` lines joined by "\n", cycling through a few sentences of
// different lengths; no line is empty.
std::string SampleText(int lines);

// One paragraph (no "\n") of `words` words, the same sentences' words in
// turn, one space between each two.
std::string SampleParagraph(int words);

// How many of SampleParagraph's words make `lines` lines wrapped at 200
// pixels in Liberation Sans at 12 points, the wrap width and font of the
// benchmarks: a turn through the sentences is 35 words and about six lines,
// and the paragraph ends a little short of the next line. Another font
// breaks elsewhere; the benchmarks report the lines each text made.
int ParagraphWords(int lines);

#endif
