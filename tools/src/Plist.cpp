/*
 * Writes the property list that tells where each picture lies in a packed sheet texture. The
 * packed rectangles become one dictionary entry each, in the packer's order, followed by metadata
 * with the sheet's size and its texture file.
 */
#include "Plist.h"

#include <sstream>

namespace assets {

namespace {
// Works character by character, so the ampersands it writes are not escaped again. Quotes can
// stay, since the results are used only as element text and not in attributes.
std::string escapeXml(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
        }
    }
    return out;
}
}  // namespace

std::string sheetPlist(const PackResult& packed, const std::string& textureFileName) {
    std::ostringstream o;
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
      << "<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n";
    // Pictures are stored untrimmed and upright, so the offset is zero and the source size equals
    // the frame's: a 30 by 40 picture at 10,20 gets the frame {{10,20},{30,40}} and the source
    // size {30,40}.
    for (const PackRect& r : packed.rects) {
        o << "    <key>" << escapeXml(r.name) << "</key>\n    <dict>\n"
          << "      <key>frame</key><string>{{" << r.x << "," << r.y << "},{" << r.w << "," << r.h
          << "}}</string>\n"
          << "      <key>offset</key><string>{0,0}</string>\n"
          << "      <key>rotated</key><false/>\n"
          << "      <key>sourceColorRect</key><string>{{0,0},{" << r.w << "," << r.h << "}}</string>\n"
          << "      <key>sourceSize</key><string>{" << r.w << "," << r.h << "}</string>\n"
          << "    </dict>\n";
    }
    o << "  </dict>\n  <key>metadata</key>\n  <dict>\n"
      << "    <key>format</key><integer>2</integer>\n"
      << "    <key>size</key><string>{" << packed.width << "," << packed.height << "}</string>\n"
      << "    <key>textureFileName</key><string>" << escapeXml(textureFileName) << "</string>\n"
      << "  </dict>\n</dict>\n</plist>\n";
    return o.str();
}

}  // namespace assets
