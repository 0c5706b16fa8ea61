/*
 * Maps the day's idle ratio to one translated sentence. The ratio is first forced into [0, 1],
 * then placed in one of eight bands, and the chosen source text is looked up in the
 * "DailyReportVerdict" translation context.
 */
#include "report/DailyReportVerdict.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace quillet {

QString DailyReportVerdict::sentenceForRatio(double ratio)
{
    // A ratio that is not a number counts as a full day of slacking, as the themes do.
    const double r = std::isnan(ratio) ? 1.0 : std::clamp(ratio, 0.0, 1.0);
    const char* sentence = nullptr;
    // Only an exact 0 gets this sentence; any positive ratio, however small, falls into the band
    // below 0.2. Each upper bound is exclusive, so 0.5 fails r < 0.5 and lands in the [0.5, 0.6)
    // band.
    if (r == 0.0) {
        sentence = QT_TRANSLATE_NOOP("DailyReportVerdict", "这个软件不适合我……");
    } else if (r < 0.2) {
        sentence = QT_TRANSLATE_NOOP("DailyReportVerdict", "效率拉满，几乎没空看海");
    } else if (r < 0.35) {
        sentence = QT_TRANSLATE_NOOP("DailyReportVerdict", "今天还挺上进，老板你一定要看到这张图");
    } else if (r < 0.5) {
        sentence = QT_TRANSLATE_NOOP("DailyReportVerdict", "进度稳稳的，偶尔看看浪花");
    } else if (r < 0.6) {
        sentence = QT_TRANSLATE_NOOP("DailyReportVerdict", "摸鱼和工作旗鼓相当，WLB 本 B");
    } else if (r < 0.75) {
        sentence = QT_TRANSLATE_NOOP("DailyReportVerdict", "风平浪静，身心刚刚好");
    } else if (r < 0.9) {
        sentence = QT_TRANSLATE_NOOP("DailyReportVerdict", "我说怎么今天手上有点儿鱼腥味……");
    } else {
        sentence = QT_TRANSLATE_NOOP("DailyReportVerdict", "海里泡皱了，明天再上岸也不迟");
    }
    // QT_TRANSLATE_NOOP only marks the text for extraction; the lookup happens here, under the
    // same context, and gives back the source text when no loaded table has it.
    return QCoreApplication::translate("DailyReportVerdict", sentence);
}

} // namespace quillet
