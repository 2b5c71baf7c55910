#include "emulator/Faults.h"

#include <QRegularExpression>
#include <QStringList>
#include <array>
#include <utility>

namespace Emu {

namespace {

const std::array<std::pair<const char*, FaultKind>, 17> Names = {{
    {"silence", FaultKind::Silence},
    {"echo-only", FaultKind::EchoOnly},
    {"bad-echo", FaultKind::BadEcho},
    {"wrong-code", FaultKind::WrongCode},
    {"bad-crc", FaultKind::BadCrc},
    {"len-bit7", FaultKind::LenBit7},
    {"cmd-bit7", FaultKind::CmdBit7Clear},
    {"short", FaultKind::Short},
    {"truncated", FaultKind::Truncated},
    {"long", FaultKind::Long},
    {"refuse", FaultKind::Refuse},
    {"keep-old", FaultKind::KeepOld},
    {"bad-magic", FaultKind::BadMagic},
    {"wrong-address", FaultKind::WrongAddress},
    {"stall", FaultKind::Stall},
    {"unplug", FaultKind::Unplug},
    {"rs232-stall", FaultKind::SerialStall},
}};

} // namespace

QString FaultKindName(FaultKind kind)
{
    for (const auto& [name, k] : Names)
        if (k == kind)
            return QString::fromLatin1(name);
    return {};
}

bool ParseFaultRules(const QString& text, std::vector<FaultRule>* rules, QString* error)
{
    static const QRegularExpression item(
        QStringLiteral("^([a-z0-9-]+)(?::([d-o]))?(?:([@%])([0-9]{1,9}))?$"));
    std::vector<FaultRule> parsed;
    const QStringList parts = text.split(QRegularExpression(QStringLiteral("[,;]")), Qt::SkipEmptyParts);
    for (const QString& raw : parts) {
        const QString text = raw.trimmed();
        const auto m = item.match(text);
        auto fail = [&](const QString& why) {
            if (error)
                *error = QStringLiteral("fault \"%1\": %2").arg(text, why);
            return false;
        };
        if (!m.hasMatch())
            return fail(QStringLiteral("expected kind[:letter][@n|%n]"));
        FaultRule rule;
        bool known = false;
        for (const auto& [name, k] : Names)
            if (m.captured(1) == QLatin1String(name)) {
                rule.Kind = k;
                known = true;
            }
        if (!known)
            return fail(QStringLiteral("unknown kind"));
        if (!m.captured(2).isEmpty())
            rule.Letter = m.captured(2).at(0).toLatin1();
        const int n = m.captured(4).toInt();
        const bool stall = rule.Kind == FaultKind::Stall || rule.Kind == FaultKind::SerialStall;
        if (stall) {
            if (m.captured(3) != QLatin1String("@"))
                return fail(QStringLiteral("a stall needs @blocks"));
            rule.Count = n;
        } else if (m.captured(3) == QLatin1String("@")) {
            if (n < 1)
                return fail(QStringLiteral("calls count from 1"));
            rule.Nth = n;
        } else if (m.captured(3) == QLatin1String("%")) {
            if (n < 1)
                return fail(QStringLiteral("calls count from 1"));
            rule.Every = n;
        }
        parsed.push_back(rule);
    }
    rules->insert(rules->end(), parsed.begin(), parsed.end());
    return true;
}

} // namespace Emu
