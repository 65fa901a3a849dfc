#include "app/error_text.h"

#include "api/api_exception.h"

QString errorText(const std::exception_ptr &error) {
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const ApiException &e) {
        // A code the app does not know, sent without a message, still says something.
        if (!e.message().trimmed().isEmpty())
            return e.message();
    } catch (...) {
    }
    return QStringLiteral("Er ging iets mis.");
}
