#pragma once
// Takes the reader's templates and reference glyph sets from the stand-in table's
// own drawing: each template is a rectangle cut from a page the renderer draws, and
// each glyph set holds every distinct glyph that the cards' corner boxes show.

#include <map>
#include <string>
#include <vector>

#include "platform/PixelView.h"
#include "sim/render/Scene.h"

namespace simtemplates {

struct TemplateCut {
  int number;            // resource number
  sim::Scene scene;      // page it is cut from
  sim::Rect rect;        // inclusive rectangle of that page
};

// Every template with the scene and rectangle it is cut from.
std::vector<TemplateCut> templateCuts();

// The set text (whitespace-separated integers with '#' comment lines) of glyph set
// 2010 (ranks) or 2002 (suits); counts[character] gets the reference count.
std::string glyphSetText(int set, std::map<char, int>* counts = nullptr);

// All generated files: name (e.g. "157.png", "2010.txt") to their bytes.
// Throws std::runtime_error when the drawing breaks a rule the reader relies on.
std::map<std::string, std::string> generateAll();

// A table scene with a typical deal position, for previews and tests.
sim::Scene sampleTableScene();

}  // namespace simtemplates
