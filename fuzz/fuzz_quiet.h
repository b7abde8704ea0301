#pragma once

// Keeps the stack's diagnostics of hostile input from drowning the fuzzer.

#include <QtGlobal>

#include <iostream>
#include <sstream>

inline void silence_diagnostics()
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    static std::ostringstream sink;
    std::cout.rdbuf(sink.rdbuf());
    std::cerr.rdbuf(sink.rdbuf());
    sink.str(std::string());
}

inline void drop_silenced_output()
{
    auto* buffer = static_cast<std::stringbuf*>(std::cout.rdbuf());
    buffer->str(std::string());
}
