/*
 * Reads catalog files into maps from key to text and builds messages from them. BuildMessage and
 * FindCatalogEntry both go through GetCatalog, which parses a file on the first request and then
 * answers from the cache. BuildMessage hands the text found, or the default, to Substitute. The
 * cache is keyed by file name with its extension, so the .msg and .rsc files of one catalog stay
 * apart. A line that does not parse is logged and skipped, and the rest of the file still counts.
 */
#include "system/KVRMsgCatalog.h"

#include "system/KVRSysLog.h"
#include "system/ResourceFiles.h"

#include <algorithm>
#include <map>
#include <string>
#include <unordered_map>

namespace {

using Catalog = std::unordered_map<std::string, KVRUnicodeString>;

// A missing catalog is cached as empty too, so that it is looked for once.
std::map<std::string, Catalog>& Catalogs() {
  static std::map<std::string, Catalog> catalogs;
  return catalogs;
}

void ReportBadLine(const std::string& iCatalog, std::size_t iLine) {
  const std::string text =
      "message catalog " + iCatalog + ": line " + std::to_string(iLine) + " is not Key = \"text\";";
  KVRSysLogError(text.c_str());
}

Catalog ReadCatalog(const std::string& iName, const std::string& iExtension) {
  Catalog catalog;
  std::vector<std::string> lines;
  if (!kvrhost::IsResourceName(iName) ||
      !kvrhost::ReadResourceLines("msgcatalog", iName + iExtension, lines))
    return catalog;
  for (std::size_t number = 0; number < lines.size(); ++number) {
    const std::string_view line = lines[number];
    std::size_t pos = 0;
    kvrhost::SkipBlanks(line, pos);
    if (pos == line.size() || line.substr(pos, 2) == "//")
      continue;
    // The first '=' ends the key, so a key cannot hold one. keyEnd then moves back over blanks:
    // with two blanks before Key = "a"; pos is 2, equal is 6 and keyEnd 5, which cuts out Key.
    const std::size_t equal = line.find('=', pos);
    std::size_t keyEnd = equal;
    while (keyEnd != std::string_view::npos && keyEnd > pos &&
           (line[keyEnd - 1] == ' ' || line[keyEnd - 1] == '\t'))
      --keyEnd;
    if (equal == std::string_view::npos || keyEnd == pos) {
      ReportBadLine(iName, number + 1);
      continue;
    }
    std::size_t textPos = equal + 1;
    kvrhost::SkipBlanks(line, textPos);
    std::string text;
    if (!kvrhost::ParseQuotedText(line, textPos, text)) {
      ReportBadLine(iName, number + 1);
      continue;
    }
    catalog[std::string(line.substr(pos, keyEnd - pos))] = KVRUnicodeString(text);
  }
  return catalog;
}

// The reference stays valid while other catalogs are added, since a std::map does not move its
// elements; ReloadCatalogs ends it.
const Catalog& GetCatalog(const std::string& iName, const std::string& iExtension = ".msg") {
  const std::string file = iName + iExtension;
  auto found = Catalogs().find(file);
  if (found == Catalogs().end())
    found = Catalogs().emplace(file, ReadCatalog(iName, iExtension)).first;
  return found->second;
}

KVRUnicodeString Substitute(const KVRUnicodeString& iText, const KVRUnicodeString* iParameters,
                            int iCount) {
  const std::u16string& units = iText.GetUnits();
  std::u16string result;
  result.reserve(units.size());
  // The text between two parameters goes over in one piece.
  std::size_t copied = 0;
  for (std::size_t pos = units.find(u'/'); pos != std::u16string::npos;
       pos = units.find(u'/', pos)) {
    if (pos + 1 < units.size() && units[pos + 1] == u'P') {
      std::size_t end = pos + 2;
      long index = 0;
      // Digits are read while the number can still name a parameter, which bounds it.
      while (end < units.size() && units[end] >= u'0' && units[end] <= u'9' && index <= iCount)
        index = index * 10 + (units[end++] - u'0');
      // With iCount 3, "/P12" is read up to 12 and stays as written; it is not taken as /P1
      // followed by a 2. "/P0" and a "/P" without digits stay too.
      if (end > pos + 2 && index >= 1 && index <= iCount) {
        result.append(units, copied, pos - copied);
        result.append(iParameters[index - 1].GetUnits());
        pos = copied = end;
        continue;
      }
    }
    // Steps over this '/' alone. copied does not move, so the skipped text goes over with the next
    // piece or with the final append.
    ++pos;
  }
  result.append(units, copied, std::u16string::npos);
  return KVRUnicodeString(std::move(result));
}

} // namespace

KVRUnicodeString KVRMsgCatalog::BuildMessage(const KVRString& iCatalog, const KVRString& iKey,
                                             const KVRUnicodeString* iParameters,
                                             int iParameterCount,
                                             const KVRUnicodeString& iDefaultText) {
  // A null array or a negative count means no parameters, so Substitute does not index iParameters
  // then.
  const int count = iParameters ? std::max(iParameterCount, 0) : 0;
  const Catalog& catalog = GetCatalog(iCatalog.str());
  const auto found = catalog.find(iKey.str());
  return Substitute(found == catalog.end() ? iDefaultText : found->second, iParameters, count);
}

namespace kvrhost {
bool FindCatalogEntry(const std::string& iCatalog, const std::string& iExtension,
                      const std::string& iKey, KVRUnicodeString& oText) {
  const Catalog& catalog = GetCatalog(iCatalog, iExtension);
  const auto found = catalog.find(iKey);
  if (found == catalog.end())
    return false;
  oText = found->second;
  return true;
}

void ReloadCatalogs() {
  // This also drops the empty entries of missing catalogs, so a file added since then is found.
  Catalogs().clear();
}
} // namespace kvrhost
