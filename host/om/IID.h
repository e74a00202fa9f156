// Interface identifiers: 16 bytes, built at compile time from their registry text
// ("{E8D822E5-2ED2-42DA-9B71-E09CBED98E1F}") or, for host interfaces that have none,
// from their name.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct IID {
  std::uint32_t Data1 = 0;
  std::uint16_t Data2 = 0;
  std::uint16_t Data3 = 0;
  std::array<std::uint8_t, 8> Data4{};

  // Two words rather than a byte-wise comparison: every interface query compares identifiers.
  friend constexpr bool operator==(const IID& iA, const IID& iB) {
    using Words = std::array<std::uint64_t, 2>;
    const Words a = std::bit_cast<Words>(iA);
    const Words b = std::bit_cast<Words>(iB);
    return ((a[0] ^ b[0]) | (a[1] ^ b[1])) == 0;
  }

  // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in upper case.
  std::string ToString() const;
};

using GUID = IID;
using CLSID = IID;

namespace kvrom_detail {

constexpr int HexDigit(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

// Reads the hexadecimal digits of a registry text, skipping braces and dashes. A text
// that is not 32 digits long does not compile when parsed in a constant expression.
constexpr IID ParseIID(std::string_view text) {
  std::uint8_t bytes[16] = {};
  int n = 0;
  for (char c : text) {
    if (c == '{' || c == '}' || c == '-')
      continue;
    int d = HexDigit(c);
    if (d < 0 || n >= 32)
      throw "malformed interface identifier";
    bytes[n / 2] = static_cast<std::uint8_t>((bytes[n / 2] << 4) | d);
    ++n;
  }
  if (n != 32)
    throw "malformed interface identifier";
  IID iid;
  iid.Data1 = (std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16) |
              (std::uint32_t(bytes[2]) << 8) | bytes[3];
  iid.Data2 = static_cast<std::uint16_t>((bytes[4] << 8) | bytes[5]);
  iid.Data3 = static_cast<std::uint16_t>((bytes[6] << 8) | bytes[7]);
  for (int i = 0; i < 8; ++i)
    iid.Data4[i] = bytes[8 + i];
  return iid;
}

// Two 64-bit FNV-1a passes with different bases make the 128 bits of an identifier
// for an interface known only by its name.
constexpr IID IIDFromName(std::string_view name) {
  std::uint64_t h1 = 0xcbf29ce484222325ull, h2 = 0x84222325cbf29ce4ull;
  for (char c : name) {
    h1 = (h1 ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    h2 = (h2 ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    h2 ^= h2 >> 29;
  }
  IID iid;
  iid.Data1 = static_cast<std::uint32_t>(h1 >> 32);
  iid.Data2 = static_cast<std::uint16_t>(h1 >> 16);
  iid.Data3 = static_cast<std::uint16_t>(h1);
  for (int i = 0; i < 8; ++i)
    iid.Data4[i] = static_cast<std::uint8_t>(h2 >> (8 * (7 - i)));
  return iid;
}

// A set of identifiers as one bit in 256 per identifier: it holds every identifier put in,
// and the others that share their bits. Built at compile time for the interfaces a class
// answers, it turns most queries of other interfaces away in a few instructions.
struct IIDFilter {
  std::uint64_t words[4] = {};

  static constexpr unsigned BitOf(const IID& iIID) {
    const auto w = std::bit_cast<std::array<std::uint64_t, 2>>(iIID);
    return static_cast<unsigned>(((w[0] ^ w[1]) * 0x9E3779B97F4A7C15ull) >> 56);
  }
  static constexpr IIDFilter Of(const IID& iIID) {
    IIDFilter filter;
    const unsigned bit = BitOf(iIID);
    filter.words[bit >> 6] = std::uint64_t{1} << (bit & 63);
    return filter;
  }
  static constexpr IIDFilter All() { return {{~0ull, ~0ull, ~0ull, ~0ull}}; }
  constexpr bool MayHold(const IID& iIID) const {
    const unsigned bit = BitOf(iIID);
    return ((words[bit >> 6] >> (bit & 63)) & 1) != 0;
  }
  constexpr int Count() const {
    return std::popcount(words[0]) + std::popcount(words[1]) + std::popcount(words[2]) +
           std::popcount(words[3]);
  }
  friend constexpr IIDFilter operator|(const IIDFilter& iA, const IIDFilter& iB) {
    return {{iA.words[0] | iB.words[0], iA.words[1] | iB.words[1], iA.words[2] | iB.words[2],
             iA.words[3] | iB.words[3]}};
  }
};

} // namespace kvrom_detail

struct KVRIIDHash {
  std::size_t operator()(const IID& iid) const noexcept {
    std::uint64_t lo = 0;
    for (int i = 0; i < 8; ++i)
      lo = (lo << 8) | iid.Data4[i];
    std::uint64_t hi =
        (std::uint64_t(iid.Data1) << 32) | (std::uint64_t(iid.Data2) << 16) | iid.Data3;
    return static_cast<std::size_t>(hi * 0x9E3779B97F4A7C15ull ^ lo);
  }
};

#define KVR_IID(text) (::kvrom_detail::ParseIID(text))
