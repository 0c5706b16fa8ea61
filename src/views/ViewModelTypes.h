#pragma once

// The view models of the ui layer as types of the QML module, so that the views declare
// their view model with its own type and qmllint checks every binding against it. The
// classes themselves live in the program; the views library finds them there when the
// program loads it.
#include "ui/DailyReportImageModel.h"
#include "ui/DailyReportViewModel.h"
#include "ui/OnboardingViewModel.h"
#include "ui/ReportAppList.h"
#include "ui/RunningAppList.h"

#include <QtQml/qqmlregistration.h>

namespace quillet::qmltypes {

struct DailyReportViewModelType {
    Q_GADGET
    QML_FOREIGN(quillet::DailyReportViewModel)
    QML_NAMED_ELEMENT(DailyReportViewModel)
    QML_UNCREATABLE("made by the shell")
};

struct DailyReportImageModelType {
    Q_GADGET
    QML_FOREIGN(quillet::DailyReportImageModel)
    QML_NAMED_ELEMENT(DailyReportImageModel)
    QML_UNCREATABLE("made by the report window")
};

struct ReportAppListType {
    Q_GADGET
    QML_FOREIGN(quillet::ReportAppList)
    QML_NAMED_ELEMENT(ReportAppList)
    QML_UNCREATABLE("made by the report window")
};

struct OnboardingViewModelType {
    Q_GADGET
    QML_FOREIGN(quillet::OnboardingViewModel)
    QML_NAMED_ELEMENT(OnboardingViewModel)
    QML_UNCREATABLE("made by the shell")
};

struct RunningAppListType {
    Q_GADGET
    QML_FOREIGN(quillet::RunningAppList)
    QML_NAMED_ELEMENT(RunningAppList)
    QML_UNCREATABLE("made by first-run setup")
};

} // namespace quillet::qmltypes
