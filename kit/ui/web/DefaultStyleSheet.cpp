/*
 * A single CSS text, returned as a pointer to a string literal that lasts for the whole program,
 * so callers may keep the pointer.
 */
#include "kit/ui/web/DefaultStyleSheet.h"

namespace kit::web {

const char* defaultStyleSheet() {
  // hr gets a 1px solid border on every side and auto side margins, which centre a rule narrower
  // than its container; RuleElement's size arithmetic counts on these two border pixels. Heading
  // sizes are em of the parent font, so h1 at the container's 16px default is 32px. Cells get 1px
  // padding. A table with a border attribute gets an outset border of its own and inset borders on
  // its cells. Lists nested in lists lose their vertical margins, and a ul inside a list shows
  // circles.
  return R"css(
html { display: block; position: relative; }
head, style, script, title, meta, link, base, template { display: none; }
body { display: block; margin: 8px; }
div, p, address, blockquote, center, figure, figcaption, footer, header, main, nav, section, article, aside,
form, fieldset, pre, dl, dt, dd, h1, h2, h3, h4, h5, h6, hr, ul, ol { display: block; }
p, blockquote, dl, figure, ul, ol { margin-top: 1em; margin-bottom: 1em; }
blockquote, figure { margin-left: 40px; margin-right: 40px; }
dd { margin-left: 40px; }
center { text-align: center; }
h1 { font-size: 2em; margin-top: 0.67em; margin-bottom: 0.67em; font-weight: bold; }
h2 { font-size: 1.5em; margin-top: 0.83em; margin-bottom: 0.83em; font-weight: bold; }
h3 { font-size: 1.17em; margin-top: 1em; margin-bottom: 1em; font-weight: bold; }
h4 { margin-top: 1.33em; margin-bottom: 1.33em; font-weight: bold; }
h5 { font-size: 0.83em; margin-top: 1.67em; margin-bottom: 1.67em; font-weight: bold; }
h6 { font-size: 0.67em; margin-top: 2.33em; margin-bottom: 2.33em; font-weight: bold; }
b, strong, th { font-weight: bold; }
i, em, cite, var, address { font-style: italic; }
u, ins { text-decoration: underline; }
s, strike, del { text-decoration: line-through; }
small { font-size: smaller; }
big { font-size: larger; }
sub { vertical-align: sub; font-size: smaller; }
sup { vertical-align: super; font-size: smaller; }
pre, code, kbd, samp, tt { font-family: monospace; }
pre { white-space: pre; margin-top: 1em; margin-bottom: 1em; }
a:link, a { color: #0000ee; text-decoration: underline; cursor: pointer; }
hr { margin: 0.5em auto; border: 1px solid #c0c0c0; }
ul, ol { padding-left: 40px; }
ul { list-style-type: disc; }
ol { list-style-type: decimal; }
ul ul, ol ul { list-style-type: circle; margin-top: 0; margin-bottom: 0; }
ol ol, ul ol { margin-top: 0; margin-bottom: 0; }
li { display: list-item; }
img { display: inline-block; }
br { display: block; }
table { display: table; border-collapse: separate; border-spacing: 2px; }
thead { display: table-header-group; vertical-align: middle; }
tbody { display: table-row-group; vertical-align: middle; }
tfoot { display: table-footer-group; vertical-align: middle; }
tr { display: table-row; vertical-align: inherit; }
td, th { display: table-cell; vertical-align: inherit; padding: 1px; }
th { text-align: center; }
caption { display: table-caption; text-align: center; }
table[border] td, table[border] th { border: 1px inset gray; }
table[border] { border: 1px outset gray; }
)css";
}

}  // namespace kit::web
