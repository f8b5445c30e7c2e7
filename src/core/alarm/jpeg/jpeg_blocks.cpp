/*
 * Both passes of the encoder over a scan's blocks. TokeniseScan walks the MCUs, transforms each
 * 8x8 block and turns it with TokeniseBlock into 32-bit tokens, counting DC and AC symbols into
 * the statistics of the block's table. The caller fits Huffman tables to those counts, then
 * EmitScan replays the token range through a BitWriter, picking each token's code by the coder
 * number in its top byte. DC predictors live in the caller's DcPredictors, so a scan tokenised in
 * strips keeps one unbroken chain of DC differences.
 */
#include "alarm/jpeg/jpeg_blocks.h"

#include <array>
#include <bit>

#include "alarm/jpeg/jpeg_dct.h"
#include "alarm/jpeg/jpeg_writer.h"

namespace miravela::jpeg {

namespace {

// The size category of a value and its extra bits: the value itself when positive,
// its ones' complement when negative, in `size` bits.
inline std::uint32_t Magnitude(int value, int& size) {
  // Worked: -3 has absolute 3, so size 2; -3 - 1 = -4 ends in ...100, and masked to two bits that
  // gives 00. 5 gives size 3 and bits 101. Zero gives size 0 and an empty mask, so no extra bits.
  const unsigned absolute = static_cast<unsigned>(value < 0 ? -value : value);
  size = absolute == 0 ? 0 : 32 - std::countl_zero(absolute);
  const unsigned bits = static_cast<unsigned>(value < 0 ? value - 1 : value);
  return bits & ((1u << size) - 1);
}

inline std::uint32_t Token(int symbol, std::uint32_t bits) { return (static_cast<std::uint32_t>(symbol) << 16) | bits; }

}  // namespace

// The blocks each MCU adds over all components, times the MCU count: factors 2x2, 1x1 and 1x1 give
// 6 blocks per MCU.
long ScanLayout::Blocks() const {
  long perMcu = 0;
  for (const ScanComponent& c : components) perMcu += c.h * c.v;
  return perMcu * mcusAcross * mcusDown;
}

std::uint32_t* TokenBuffer::Reserve(std::size_t tokens) {
  // Grows only: a smaller request reuses the old storage, and a larger one drops the earlier
  // tokens rather than copying them.
  if (tokens > capacity_) {
    // Left uninitialised: only the part a picture really uses is ever touched.
    data_.reset(new std::uint32_t[tokens]);
    capacity_ = tokens;
  }
  return data_.get();
}

std::uint32_t* TokeniseBlock(const std::int16_t columnMajor[64], std::uint64_t nonZero, int& predictor,
                             std::uint32_t* out, SymbolCounts& dc, SymbolCounts& ac, int table) {
  // Coder numbers as the token layout gives them: table 1 gives 2 for DC and 3 for AC.
  const std::uint32_t dcCoder = static_cast<std::uint32_t>(2 * table) << kCoderShift;
  const std::uint32_t acCoder = static_cast<std::uint32_t>(2 * table + 1) << kCoderShift;
  int size = 0;
  // The DC value is coded as its difference from the component's previous block, which then
  // becomes the new predictor.
  const int difference = columnMajor[0] - predictor;
  predictor = columnMajor[0];
  std::uint32_t bits = Magnitude(difference, size);
  ++dc[size];
  *out++ = dcCoder | Token(size, bits);

  // Bit k marks a non-zero coefficient at zig-zag position k; bit 0, the DC, is already coded.
  // Each turn takes the lowest set bit and clears it.
  std::uint64_t pending = nonZero & ~std::uint64_t{1};
  int last = 0;
  while (pending != 0) {
    const int k = std::countr_zero(pending);
    pending &= pending - 1;
    // Zeros since the previous non-zero one: non-zero positions 1 and 20 give runs 0 and 18, and
    // 18 goes out as one 0xF0 (sixteen zeros), then symbol 0x2s.
    int run = k - last - 1;
    last = k;
    for (; run >= 16; run -= 16) {
      ++ac[0xF0];
      *out++ = acCoder | Token(0xF0, 0);
    }
    bits = Magnitude(columnMajor[kZigzagFromColumnMajor[k]], size);
    const int symbol = (run << 4) | size;
    ++ac[symbol];
    *out++ = acCoder | Token(symbol, bits);
  }
  // An end-of-block symbol only when zeros trail; a block whose position 63 is non-zero ends
  // without one.
  if (last != 63) {
    ++ac[0x00];
    *out++ = acCoder | Token(0x00, 0);
  }
  return out;
}

namespace {

// Every component adds one block to an MCU (no subsampling, or a scan of one
// component): each plane is walked along its rows of blocks, with nothing to look up
// per block.
std::uint32_t* TokeniseOneBlockPerMcu(const ScanLayout& scan, const QuantDivisors* divisors, std::uint32_t* out,
                                      SymbolStatistics& stats, DcPredictors& predictors) {
  struct Walk {
    const Plane* plane;
    const QuantDivisors* divisors;
    SymbolCounts *dc, *ac;
    int table;
    int predictor = 0;
  };
  // Each component's state is copied into a Walk so the inner loop reaches nothing through the
  // layout; the predictors are written back after the last row.
  const int n = static_cast<int>(scan.components.size());
  std::array<Walk, 4> walks{};
  for (int ci = 0; ci < n; ++ci) {
    const ScanComponent& c = scan.components[ci];
    walks[ci] = {c.plane, &divisors[c.table], &stats.dc[c.table], &stats.ac[c.table], c.table, predictors[ci]};
  }
  alignas(16) std::int16_t coefficients[64];
  const TransformFunction transform = FastestTransform();
  std::array<const std::int8_t*, 4> rows{};
  for (int my = 0; my < scan.mcusDown; ++my) {
    // A row of blocks is contiguous, 64 values per block, so block mx starts mx * 64 past the
    // row's first.
    for (int ci = 0; ci < n; ++ci) rows[ci] = walks[ci].plane->Block(0, my);
    for (int mx = 0; mx < scan.mcusAcross; ++mx) {
      for (int ci = 0; ci < n; ++ci) {
        Walk& w = walks[ci];
        const std::uint64_t nonZero = transform(rows[ci] + mx * 64, 8, *w.divisors, coefficients);
        out = TokeniseBlock(coefficients, nonZero, w.predictor, out, *w.dc, *w.ac, w.table);
      }
    }
  }
  for (int ci = 0; ci < n; ++ci) predictors[ci] = walks[ci].predictor;
  return out;
}

}  // namespace

std::uint32_t* TokeniseScan(const ScanLayout& scan, const QuantDivisors* divisors, std::uint32_t* out,
                            SymbolStatistics& stats, DcPredictors& predictors) {
  bool oneBlockEach = true;
  for (const ScanComponent& c : scan.components) oneBlockEach = oneBlockEach && c.h == 1 && c.v == 1;
  if (oneBlockEach) return TokeniseOneBlockPerMcu(scan, divisors, out, stats, predictors);

  const int n = static_cast<int>(scan.components.size());
  alignas(16) std::int16_t coefficients[64];
  const TransformFunction transform = FastestTransform();
  for (int my = 0; my < scan.mcusDown; ++my) {
    for (int mx = 0; mx < scan.mcusAcross; ++mx) {
      for (int ci = 0; ci < n; ++ci) {
        const ScanComponent& c = scan.components[ci];
        const QuantDivisors& d = divisors[c.table];
        // Within an MCU a component's h x v blocks go row by row; with 2x2 factors, MCU (3, 1)
        // covers blocks 6..7 across and 2..3 down.
        for (int v = 0; v < c.v; ++v) {
          for (int h = 0; h < c.h; ++h) {
            const std::uint64_t nonZero = transform(c.plane->Block(mx * c.h + h, my * c.v + v), 8, d, coefficients);
            out = TokeniseBlock(coefficients, nonZero, predictors[ci], out, stats.dc[c.table], stats.ac[c.table],
                                c.table);
          }
        }
      }
    }
  }
  return out;
}

namespace {

inline void PutToken(std::uint32_t token, const ScanCodes& codes, BitWriter& writer) {
  // The symbol's low four bits are its count of extra bits, which also holds for DC symbols and
  // gives 0 for 0xF0 and 0x00.
  const HuffmanCodes& c = *codes.coder[token >> kCoderShift];
  const int symbol = static_cast<int>((token >> 16) & 0xFF);
  const int extra = symbol & 15;
  const std::uint32_t packed = c.packed[symbol];
  // The code sits in the low 16 bits of packed and its length from bit 24; shifting the code past
  // the extra bits sends both in one Put.
  writer.Put(((packed & 0xFFFF) << extra) | (token & 0xFFFF), static_cast<int>(packed >> 24) + extra);
}

// Tokens between two checks of the output's room: far less than a block's worth.
constexpr std::ptrdiff_t kTokensPerReserve = 16;

}  // namespace

void EmitScan(const std::uint32_t* tokens, const std::uint32_t* end, const ScanCodes& codes, BitWriter& writer) {
  for (; end - tokens >= kTokensPerReserve; tokens += kTokensPerReserve) {
    writer.Reserve();
    for (std::ptrdiff_t i = 0; i < kTokensPerReserve; ++i) PutToken(tokens[i], codes, writer);
  }
  // The last fewer than sixteen tokens get one more check; an empty range still reserves once.
  writer.Reserve();
  for (; tokens != end; ++tokens) PutToken(*tokens, codes, writer);
}

}  // namespace miravela::jpeg
