// Every event, command and paint entry point runs through these guards: an exception never
// crosses into Qt's event loop; it is shown to the user and the document stays as it was.
#pragma once

#include <QApplication>

#include <exception>

// Shows an exception that reached an entry point.
void ReportException(const std::exception* e);

// Runs f, catching everything; returns false when f threw.
template <typename F>
bool Guarded(F&& f)
{
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        ReportException(&e);
    } catch (...) {
        ReportException(nullptr);
    }
    return false;
}

// The application object: the last guard, around every event Qt delivers.
class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override;
};
