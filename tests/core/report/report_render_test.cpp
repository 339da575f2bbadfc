/*
 * Tests the two report renderers: one turns a list of styled runs into a standalone HTML page and
 * the other into plain text. Html builds a one-run document, and Body cuts a page down to its span
 * elements so run markup can be compared exactly without the page head or wrapper. The HTML tests
 * check the page frame, the style of each run, escaping, kept whitespace and link detection. The
 * text test checks line endings and an empty document.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/report/report_model.h"

namespace quillora {
namespace {

// Wraps the text in a single 11pt run, normal and black unless told otherwise, so escape and link
// cases differ only in their text.
std::string Html(std::string text, bool bold = false, RunColour colour = RunColour::Black) {
  return RenderReportHtml({ReportRun{std::move(text), bold, colour, 11}});
}

// The part of the page that holds the runs.
std::string Body(const std::string& html) {
  const std::size_t open = html.find("<span");
  const std::size_t close = html.rfind("</span>");
  if (open == std::string::npos || close == std::string::npos) return {};
  // Keeps everything from the first "<span" through the end of the last "</span>", whose length is
  // 7. For "<div><span>x</span></div>", open is 5 and close is 12, giving the 14 characters
  // "<span>x</span>". If either tag is missing, the result is empty.
  return html.substr(open, close + 7 - open);
}

TEST(RenderReportHtml, PageIsSelfContainedUtf8InVerdana) {
  // The accented word must reach the page as the same UTF-8 bytes, not as a character reference.
  const std::string html = Html("fianc\xc3\xa9");
  EXPECT_TRUE(html.starts_with("<!DOCTYPE html>"));
  EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
  // The style sheet is raw text to the browser: a character reference in it
  // would spoil the whole font declaration.
  const std::size_t sheet = html.find("<style>");
  ASSERT_NE(sheet, std::string::npos);
  // The ASSERT above stops the test before this slice if there is no style sheet.
  const std::string css = html.substr(sheet, html.find("</style>") - sheet);
  EXPECT_NE(css.find("font-family: Verdana, 'DejaVu Sans', 'Bitstream Vera Sans', sans-serif;"), std::string::npos);
  EXPECT_EQ(css.find('&'), std::string::npos);
  EXPECT_NE(html.find("<div style=\"font-family: Verdana, 'DejaVu Sans'"), std::string::npos);
  EXPECT_NE(html.find("fianc\xc3\xa9"), std::string::npos);
  // Neither scripts nor external sources are allowed, so the page renders with nothing fetched.
  EXPECT_EQ(html.find("<script"), std::string::npos);
  EXPECT_EQ(html.find("src="), std::string::npos);
}

TEST(RenderReportHtml, RunsCarryWeightColourAndSize) {
  const ReportDocument doc = {{"a", true, RunColour::BrightRed, 11},
                              {"b", true, RunColour::DarkRed, 11},
                              {"c", true, RunColour::Blue, 11},
                              {"d", false, RunColour::Black, 14}};
  // Each style lists weight, colour and size in a fixed order, which is what lets whole spans be
  // compared as strings.
  EXPECT_EQ(Body(RenderReportHtml(doc)),
            "<span style=\"font-weight: bold; color: #ff0000; font-size: 11pt;\">a</span>"
            "<span style=\"font-weight: bold; color: #800000; font-size: 11pt;\">b</span>"
            "<span style=\"font-weight: bold; color: #0000ff; font-size: 11pt;\">c</span>"
            "<span style=\"font-weight: normal; color: #000000; font-size: 14pt;\">d</span>");
}

TEST(RenderReportHtml, EscapesTextAndKeepsLineBreaksAndSpaces) {
  // A CRLF becomes <br>, and a space that follows another space becomes &nbsp; so the browser
  // keeps it. Control characters such as the bell are dropped.
  const std::pair<const char*, const char*> cases[] = {
      {"a < b && c > \"d\" 'e'", "a &lt; b &amp;&amp; c &gt; &quot;d&quot; &#39;e&#39;"},
      {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
      {"Sun In Leo\r\n\r\nx", "Sun In Leo<br><br>x"},
      {"Keywords :  Pioneer", "Keywords : &nbsp;Pioneer"},  // the second space must not collapse
      {"a\r\n b", "a<br>&nbsp;b"},
      {"bell\a", "bell"},
  };
  for (auto [text, expected] : cases) {
    SCOPED_TRACE(text);
    const std::string body = Body(Html(text));
    const std::size_t open = body.find('>') + 1;
    // Skips the opening span tag through its first '>' and drops the 7-character closing tag,
    // leaving only the rendered text.
    EXPECT_EQ(body.substr(open, body.size() - open - 7), expected);
  }
}

TEST(RenderReportHtml, WebAddressesBecomeLinks) {
  const std::pair<const char*, const char*> cases[] = {
      {"Visit www.example.com.", "Visit <a href=\"http://www.example.com\">www.example.com</a>."},
      {"see https://a.org/x?y=1&z=2, then",
       "see <a href=\"https://a.org/x?y=1&amp;z=2\">https://a.org/x?y=1&amp;z=2</a>, then"},
      {"(http://a.org/p)", "(<a href=\"http://a.org/p\">http://a.org/p</a>)"},
      {"WWW.Example.com", "<a href=\"http://WWW.Example.com\">WWW.Example.com</a>"},
      {"www.a.com\"><b>x", "<a href=\"http://www.a.com\">www.a.com</a>&quot;&gt;&lt;b&gt;x"},
      {"a\r\nwww.b.org\r\n", "a<br><a href=\"http://www.b.org\">www.b.org</a><br>"},
      {"awww.example.com", "awww.example.com"},
      {"just http:// here", "just http:// here"},
      {"www. alone", "www. alone"},
      {"javascript:alert(1)", "javascript:alert(1)"},
  };
  for (auto [text, expected] : cases) {
    SCOPED_TRACE(text);
    const std::string body = Body(Html(text));
    const std::size_t open = body.find('>') + 1;
    EXPECT_EQ(body.substr(open, body.size() - open - 7), expected);
  }
}

TEST(RenderReportText, JoinsRunsWithPlainLineBreaks) {
  const ReportDocument doc = {{"More About Planet\r\n\r\n", true, RunColour::BrightRed, 11},
                              {"Sun In First House\r\n", true, RunColour::DarkRed, 11},
                              {"x < y & z\r\n", false, RunColour::Black, 11}};
  // A CRLF becomes a plain LF and nothing is escaped. An empty document gives an empty string.
  EXPECT_EQ(RenderReportText(doc), "More About Planet\n\nSun In First House\nx < y & z\n");
  EXPECT_EQ(RenderReportText({}), "");
}

}  // namespace
}  // namespace quillora
