#pragma once
// Faults the emulated controller can be told to commit, per command letter and per call.
//
// Text form: rules separated by ',' or ';', each  kind[:letter][@n | %n]
//   kind    silence | echo-only | bad-echo | wrong-code | bad-crc | len-bit7 | cmd-bit7 |
//           short | truncated | long | refuse | keep-old | bad-magic | wrong-address |
//           stall | unplug | rs232-stall
//   :letter only requests of that command ('d'..'o'); without it every command counts
//   @n      only the n-th such request (1-based); %n every n-th; neither: every one
// Two kinds read @n differently: "stall@k" falls silent for good once k blocks were
// delivered ('n' answered), "rs232-stall@k" leaves the k+1-th 'D' of the RS-232 logger
// unanswered. Example: "bad-crc:m@3,silence:e%2,stall@5".
#include <QString>
#include <vector>

namespace Emu {

enum class FaultKind {
    Silence,      // neither echo nor reply
    EchoOnly,     // the echo, then nothing
    BadEcho,      // the echo's last byte altered, reply as usual
    WrongCode,    // reply carries the next command's code (correct CRC)
    BadCrc,       // reply CRC byte altered
    LenBit7,      // reply LEN with bit 7 set
    CmdBit7Clear, // reply CMD without bit 7 (CRC over the bytes as sent)
    Short,        // well-formed reply with half its data
    Truncated,    // reply cut off: its last byte never comes
    Long,         // well-formed reply with 8 surplus data bytes
    Refuse,       // status replies carry 1; a refused 'j' writes nothing and is not answered
    KeepOld,      // 'j' answered as usual, but the memory keeps its old bytes
    BadMagic,     // 'e' reply carries the boot-loader magic number 0xB002
    WrongAddress, // 'j' and 'k' replies repeat the address plus 16
    Stall,        // silent for good after Count blocks
    Unplug,       // the device vanishes on this request
    SerialStall,  // RS-232 logger: no answer after Count blocks
};

struct FaultRule {
    FaultKind Kind = FaultKind::Silence;
    char Letter = 0; // 0: any command
    int Nth = 0;     // only the n-th call (0: not restricted)
    int Every = 0;   // every n-th call (0: not restricted)
    int Count = 0;   // blocks, for the stall kinds
};

// False with a reason for a text that does not parse; rules parsed so far are kept out.
bool ParseFaultRules(const QString& text, std::vector<FaultRule>* rules, QString* error = nullptr);
QString FaultKindName(FaultKind kind);

} // namespace Emu
