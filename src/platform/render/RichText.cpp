/*
 * Parses colour tags in one pass from left to right, with a stack of the open colours. A tag that
 * parses flushes the text since literalStart in the current colour, then pushes or pops; anything
 * else only advances and so stays in the pending text. StripTags joins the runs of the same parse,
 * so both agree on what counts as a tag.
 */
#include "platform/render/RichText.h"

#include <string>

namespace {
constexpr std::string_view Open = "<color=";
constexpr std::string_view Close = "</color>";
constexpr size_t MaxValue = 16;  // "\"#RRGGBBAA\"" and then some

void Append(std::vector<RichTextRun>& runs, std::string_view text, const std::vector<Color>& stack) {
  if (text.empty()) return;
  bool has = !stack.empty();
  Color c = has ? stack.back() : Color::White();
  // Neighbours of equal colour are merged, so a tag pair with nothing inside leaves the text
  // around it as one run.
  if (!runs.empty() && runs.back().hasColor == has && (!has || runs.back().color == c)) {
    runs.back().text.append(text);
    return;
  }
  runs.push_back({std::string(text), c, has});
}
}  // namespace

std::vector<RichTextRun> RichText::Parse(std::string_view text) {
  std::vector<RichTextRun> runs;
  std::vector<Color> stack;
  size_t literalStart = 0, i = 0;
  while (i < text.size()) {
    if (text[i] != '<') {
      ++i;
      continue;
    }
    std::string_view rest = text.substr(i);
    if (rest.starts_with(Open)) {
      // A colour value is short: looking further would make a long text of
      // unclosed tags quadratic.
      size_t end = rest.substr(0, Open.size() + MaxValue).find('>');
      Color c;
      if (end != std::string_view::npos) {
        std::string value(rest.substr(Open.size(), end - Open.size()));
        // Quotes are optional; the length test keeps a single quote mark from counting as both
        // ends.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        if (Color::FromHex(value.c_str(), c)) {
          // Flushed before the push, since Append takes its colour from the top of the stack.
          Append(runs, text.substr(literalStart, i - literalStart), stack);
          stack.push_back(c);
          i += end + 1;
          literalStart = i;
          continue;
        }
      }
    } else if (rest.starts_with(Close) && !stack.empty()) {
      Append(runs, text.substr(literalStart, i - literalStart), stack);
      stack.pop_back();
      i += Close.size();
      literalStart = i;
      continue;
    }
    ++i;
  }
  // Colours still open at the end apply to the rest of the text.
  Append(runs, text.substr(literalStart), stack);
  return runs;
}

std::string RichText::StripTags(std::string_view text) {
  std::string out;
  for (const RichTextRun& r : Parse(text)) out += r.text;
  return out;
}
