// The line loop: blocks in, lines cut at '\n', each through the scanner
// and ConvertNumber like a whole input, results gathered and written when a
// block's worth has piled up and before every read, so that a pipe fed line
// by line gets its answers as it goes. A line is scanned as its pieces
// arrive, so that a bad byte ends the run there, even in a line that never
// ends (such as /dev/zero's).
#include "cli/line_mode.h"

#include <cstddef>
#include <cstdint>
#include <utility>

#include "cli/number_scanner.h"

namespace cli {
namespace {

constexpr std::size_t ReadBlock = std::size_t{1} << 16;
constexpr std::size_t WriteBlock = std::size_t{1} << 16;

bool IsBlank(std::string_view line) {
    for (const char c : line)
        if (!(c == ' ' || (c >= '\t' && c <= '\r'))) return false;
    return true;
}

class LineConverter {
public:
    LineConverter(const Options& options, const Converter& convert, StageListener& stages, const OutputSink& out)
        : options_(options), convert_(convert), stages_(stages), out_(out) {
        options_.time = false;  // one total at the end, not a line each
    }

    // The line that began at offset `start` of the input, without its '\n',
    // as scanned into number (all of it, or up to its bad byte); false when
    // it ends the run.
    bool Line(std::string line, const ScannedNumber& number, std::size_t start) {
        if (IsBlank(line)) {
            pending_.push_back('\n');
        } else {
            PreparedInput prepared = TakeDigits(std::move(line), number);
            prepared.offset += start;
            const std::string where = InputName(options_) + ", line " + std::to_string(number_);
            Outcome outcome = ConvertNumber(options_, std::move(prepared), where, convert_, stages_);
            conversionSeconds_ += outcome.conversionSeconds;
            checkSeconds_ += outcome.checkSeconds;
            if (outcome.status != ExitSuccess) {
                result_.status = outcome.status;
                result_.messages = std::move(outcome.messages);
                return false;
            }
            pending_ += outcome.head;
            pending_ += outcome.output;
            pending_ += outcome.tail;
        }
        ++number_;
        return pending_.size() < WriteBlock || Flush();
    }

    // Writes what is gathered; false when the write failed.
    bool Flush() {
        if (pending_.empty()) return true;
        result_.writeError = out_(pending_);
        pending_.clear();
        if (result_.writeError != 0) result_.status = ExitWriteFailed;
        return result_.writeError == 0;
    }

    // The outcome, the lines before a failure written first.
    LinesOutcome Finish(bool timeLines) {
        const ExitStatus failure = result_.status;
        if (failure != ExitWriteFailed && !Flush()) return result_;
        if (failure != ExitSuccess) result_.status = failure;
        if (timeLines && result_.status == ExitSuccess) {
            result_.messages.push_back(TimeLine("conversion", conversionSeconds_));
            if (options_.check) result_.messages.push_back(TimeLine("check", checkSeconds_));
        }
        return std::move(result_);
    }

    void Fail(std::string message) {
        result_.status = ExitBadInput;
        result_.messages.push_back(std::move(message));
    }

private:
    Options options_;
    const Converter& convert_;
    StageListener& stages_;
    const OutputSink& out_;
    std::uint64_t number_ = 1;
    std::string pending_;
    double conversionSeconds_ = 0;
    double checkSeconds_ = 0;
    LinesOutcome result_;
};

}  // namespace

LinesOutcome ConvertLines(const Options& options, InputFile& input, const Converter& convert,
                          StageListener& stages, const OutputSink& out) {
    LineConverter lines(options, convert, stages, out);
    std::string block(ReadBlock, '\0');
    std::string line;
    std::size_t lineStart = 0;
    std::size_t consumed = 0;  // bytes of the input before block
    NumberScanner scanner(options.fromBase, options.lenient, lineStart);
    // Adds a piece to the line; false at a bad byte, which ends the line.
    const auto append = [&line, &scanner](std::string_view piece) {
        const std::size_t size = line.size();
        line.append(piece);
        return scanner.Scan(line.data() + size, piece.size());
    };
    for (;;) {
        if (!lines.Flush()) return lines.Finish(false);
        const ssize_t count = input.Read(block.data(), block.size());
        if (count < 0) {
            lines.Fail(input.Error());
            break;
        }
        if (count == 0) {
            if (!line.empty() && !lines.Line(std::move(line), scanner.Finish(), lineStart)) break;
            return lines.Finish(options.time);
        }
        const std::string_view bytes(block.data(), static_cast<std::size_t>(count));
        std::size_t from = 0;
        for (std::size_t newline; (newline = bytes.find('\n', from)) != std::string_view::npos; from = newline + 1) {
            const bool whole = append(bytes.substr(from, newline - from));
            if (!lines.Line(std::move(line), scanner.Finish(), lineStart) || !whole) return lines.Finish(false);
            line.clear();
            lineStart = consumed + newline + 1;
            scanner = NumberScanner(options.fromBase, options.lenient, lineStart);
        }
        if (!append(bytes.substr(from))) {
            lines.Line(std::move(line), scanner.Finish(), lineStart);
            return lines.Finish(false);
        }
        consumed += bytes.size();
    }
    return lines.Finish(false);
}

}  // namespace cli
