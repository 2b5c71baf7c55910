// controller-emulator: the speed controller with its data logger on a pseudo-terminal, so the
// programs can be tried and tested without hardware. Prints the controller's terminal on the
// first line and the RS-232 logger's on the second.
#include "emulator/ControllerModel.h"
#include "emulator/Firmware.h"
#include "emulator/PtyServer.h"
#include "emulator/SerialLoggerModel.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("controller-emulator"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Emulates the speed controller and its data logger on pseudo-terminals.\n"
        "Line 1 of the output is the controller's terminal, line 2 the RS-232 logger's (unless\n"
        "--no-rs232). Runs until SIGTERM or SIGINT. The controller starts at 38400 bit/s; 'o'\n"
        "switches its speed after the reply, 'd' returns to 38400; bytes sent at a speed the\n"
        "terminal is not set to arrive garbled. The RS-232 logger speaks at 115200 bit/s.\n"
        "The logger's memory values: zero offset 50 (0x19), scale divisor 1000 (0x21), block\n"
        "count (0x1F) as stored.\n"
        "\n"
        "Fault rules, separated by ',' or ';': kind[:letter][@n|%n]\n"
        "  :letter  only requests of that command ('d'..'o'); without it every command counts\n"
        "  @n       only the n-th such request (from 1); %n every n-th; neither: every one\n"
        "  kinds    silence (no echo, no reply), echo-only, bad-echo (last echo byte altered),\n"
        "           wrong-code, bad-crc, len-bit7, cmd-bit7 (reply CMD with bit 7 clear),\n"
        "           short (half the reply data), truncated (last reply byte missing),\n"
        "           long (8 surplus data bytes), refuse (status replies carry 1; a refused\n"
        "           'j' writes nothing and is not answered), keep-old ('j' answered, memory\n"
        "           unchanged), bad-magic ('e' carries boot-loader magic 0xB002),\n"
        "           wrong-address ('j' and 'k' replies name the address plus 16),\n"
        "           unplug (the terminal vanishes on that request),\n"
        "           stall@k (silent for good once k blocks were delivered),\n"
        "           rs232-stall@k (the RS-232 logger answers k blocks, then falls silent)\n"
        "  example  --fault bad-crc:m@3,silence:e%2,stall@5\n"
        "\n"
        "Frame log: one line per frame, a mark and the bytes in hex: '>' request, '=' echo,\n"
        "'<' reply, '?' a byte that starts no frame, 'F>' RS-232 request, 'F<' its answer."));
    parser.addHelpOption();
    const QCommandLineOption runOption(QStringLiteral("run"), QStringLiteral("Fill the logger from a .zvr run (its samples through the inverse of the viewer's conversion; samples without an exact reading are counted on standard error)."), QStringLiteral("file.zvr"));
    const QCommandLineOption blocksOption(QStringLiteral("blocks"), QStringLiteral("Fill the logger with a synthetic race of N blocks, 0..%1 (default %2). Excludes --run.").arg(Emu::DefaultCapacityBlocks).arg(Emu::ControllerModel::DefaultSyntheticBlocks), QStringLiteral("N"));
    const QCommandLineOption paceOption(QStringLiteral("pace"), QStringLiteral("Send each byte at the line speed (10 bits a byte)."));
    const QCommandLineOption faultOption(QStringLiteral("fault"), QStringLiteral("Inject faults, see above (may be repeated)."), QStringLiteral("rules"));
    const QCommandLineOption logOption(QStringLiteral("log"), QStringLiteral("Write every frame to this file, see above."), QStringLiteral("file"));
    const QCommandLineOption rs232Option(QStringLiteral("rs232"), QStringLiteral("Serve the RS-232 logger too (default)."));
    const QCommandLineOption noRs232Option(QStringLiteral("no-rs232"), QStringLiteral("Serve the controller only."));
    const QCommandLineOption firmwareOption(QStringLiteral("make-firmware"), QStringLiteral("Write the sample firmware update (a 16 KB image for the boot loader's flash, keeping the 4 bytes at 0x0100 the device holds) to this .dfw file and exit."), QStringLiteral("file.dfw"));
    parser.addOptions({runOption, blocksOption, paceOption, faultOption, logOption, rs232Option, noRs232Option, firmwareOption});
    parser.process(app);

    auto fail = [](const QString& message) {
        std::fprintf(stderr, "controller-emulator: %s\n", qPrintable(message));
        return 2;
    };
    if (parser.isSet(firmwareOption)) {
        QSaveFile out(parser.value(firmwareOption));
        if (!out.open(QIODevice::WriteOnly) || out.write(Emu::SampleFirmwareFile(Emu::SampleFirmwareImage())) < 0 || !out.commit())
            return fail(QStringLiteral("cannot write %1").arg(parser.value(firmwareOption)));
        return 0;
    }

    Emu::ControllerModel controller;
    if (parser.isSet(runOption) && parser.isSet(blocksOption))
        return fail(QStringLiteral("--run and --blocks exclude each other"));
    if (parser.isSet(runOption)) {
        QString error;
        if (!controller.UseRunFile(parser.value(runOption), {}, &error))
            return fail(error);
        if (const int inexact = controller.Logger().InexactSamples())
            std::fprintf(stderr, "controller-emulator: %d samples have no exact reading; the nearest stands in\n", inexact);
    } else if (parser.isSet(blocksOption)) {
        bool ok = false;
        const int blocks = parser.value(blocksOption).toInt(&ok);
        if (!ok || blocks < 0 || blocks > controller.Logger().Capacity())
            return fail(QStringLiteral("--blocks takes 0..%1").arg(controller.Logger().Capacity()));
        controller.UseSyntheticRun(blocks);
    }
    for (const QString& rules : parser.values(faultOption)) {
        QString error;
        if (!controller.AddFaults(rules, &error))
            return fail(error);
    }

    QFile log;
    if (parser.isSet(logOption)) {
        log.setFileName(parser.value(logOption));
        if (!log.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
            return fail(QStringLiteral("cannot write %1").arg(log.fileName()));
    }
    auto writeLog = [&log](const Emu::FrameLogEntry& e) {
        if (log.isOpen())
            log.write(Emu::FrameLogLine(e) + '\n');
    };
    controller.FrameObserver = writeLog;

    const bool rs232 = !parser.isSet(noRs232Option);
    Emu::SerialLoggerModel logger(controller);
    logger.ApplyFaults(controller.Faults());
    logger.FrameObserver = writeLog;

    Emu::PtyServer server(controller, rs232 ? &logger : nullptr, parser.isSet(paceOption));
    QString error;
    if (!server.Open(&error))
        return fail(error);
    std::printf("%s\n", qPrintable(server.ControllerPath()));
    if (rs232)
        std::printf("%s\n", qPrintable(server.LoggerPath()));
    std::fflush(stdout);
    return server.Run();
}
