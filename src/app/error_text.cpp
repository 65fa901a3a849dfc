#include "app/error_text.h"

#include "api/api_exception.h"

QString errorText(const std::exception_ptr &error) {
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const ApiException &e) {
        return e.message();
    } catch (...) {
    }
    return QStringLiteral("Er ging iets mis.");
}
