// The readable view of a page, for windows without an HTML engine.
#include <gtest/gtest.h>

#include "html_text.h"

namespace wrenhelp {
namespace {

// Blocks and breaks end a line without leaving blank ones, so empty paragraphs add nothing and a
// break just before a closing tag does not end the line twice. Blanks fold to one outside
// preformatted text, and an unknown entity or an unclosed tag stays as typed. The escapes \xE9,
// \xA0 and \x95 are single bytes, not UTF-8.
TEST(ReadableText, BlocksBreaksEntitiesAndPreformattedText) {
  struct Case {
    const char* html;
    const char* text;
  };
  const Case cases[] = {
      {"<h1>Title</h1><p>one   two\nthree</p>", "Title\none two three\n"},
      {"a<BR>b<br/>c", "a\nb\nc\n"},
      {"<pre>  x = 1<BR>  y\t= 2<BR></pre>after", "  x = 1\n  y\t= 2\nafter\n"},
      {"&lt;tag&gt; &amp; &quot;q&quot; &#65;&#x42; caf&eacute; &nbsp;&unknown;", "<tag> & \"q\" AB caf\xE9 \xA0&unknown;\n"},
      {"<head><title>T</title><style>p{x:1}</style><script>var a='<p>';</script></head><body>B</body>", "T\nB\n"},
      {"<!-- hidden <p> -->shown", "shown\n"},
      {"<ul><li>a</li><li>b</li></ul>", "\x95 a\n\x95 b\n"},
      {"<table><tr><th>In</th><td>A<BR></td></tr></table>", "\tIn\tA\n"},
      {"a < b", "a < b\n"},
      {"x<unclosed", "x<unclosed\n"},
      {"", ""},
      {"<p></p><p></p><p>only</p>", "only\n"},
      {"<HR><P ALIGN=RIGHT>Page<BR></P>", "________________________________________\nPage\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(readableText(c.html), c.text) << c.html;
}

// An ampersand that already starts an entity is escaped like any other, so escaping twice changes
// the text again.
TEST(EscapeHtml, MarkupCharactersBecomeEntities) {
  EXPECT_EQ(escapeHtml("<a href=\"x\">&amp;</a> caf\xE9"), "&lt;a href=&quot;x&quot;&gt;&amp;amp;&lt;/a&gt; caf\xE9");
}

}  // namespace
}  // namespace wrenhelp
