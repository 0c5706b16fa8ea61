// The report picture drawn by the views library, as the program draws it.
#include "ui/ReportImageRenderer.h"
#include "ui/DailyReportImageModel.h"
#include "ui/DailyReportViewModel.h"
#include "ui/DeferredViewHost.h"

#include <QDir>
#include <QImageReader>

#include <gtest/gtest.h>

namespace quillet {
namespace {

// The figures are fixed at 5400 s of work and 1800 s idle. Only the ratio varies, and through
// themeForRatio it picks the colours. The summary text is set only when showSummary is true.
DailyReportImageModel::Content content(double ratio, bool showSummary)
{
    DailyReportImageModel::Content content;
    content.idleRatio = ratio;
    content.workTime = 5400;
    content.idleTime = 1800;
    content.topApps = {{QStringLiteral("Visual Studio Code"), QStringLiteral("1h 30m")},
                       {QStringLiteral("Firefox"), QStringLiteral("20m")},
                       {QStringLiteral("news.example"), QStringLiteral("10m")}};
    content.theme = ColorTheme::themeForRatio(ratio);
    content.showSummary = showSummary;
    content.summaryText =
        showSummary ? QStringLiteral("今天还挺上进，老板你一定要看到这张图") : QString();
    content.dateText = QStringLiteral("2026-12-13");
    return content;
}

class ReportImageRendererTest : public ::testing::Test {
protected:
    DeferredViewHost host{QStringLiteral(QUILLET_VIEWS_MODULE)};
    // The host is given the views module named by the QUILLET_VIEWS_MODULE build definition, and
    // the renderer comes from that host.
    std::unique_ptr<ReportImageRenderer> renderer = host.createReportImageRenderer();

    QImage render(double ratio, bool showSummary = true)
    {
        const DailyReportImageModel picture(content(ratio, showSummary));
        // Renders at DailyReportViewModel::kImageScale, the scale at which the test expects a
        // picture of 1200 by 800.
        return renderer->render(picture, DailyReportViewModel::kImageScale);
    }
};

TEST_F(ReportImageRendererTest, ThePictureIs1200By800AndTheSameFiguresGiveTheSamePixels)
{
    const QImage picture = render(0.25);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(1200, 800));
    // A second render of the same content is compared pixel for pixel with the first.
    EXPECT_EQ(render(0.25), picture);

    // Kept in the build folder to be looked at.
    const QString file = QDir::current().filePath(QStringLiteral("report-picture.png"));
    ASSERT_TRUE(picture.save(file));
    // Reading the saved file's header back confirms the PNG keeps the 1200 by 800 size.
    EXPECT_EQ(QImageReader(file).size(), QSize(1200, 800));
}

TEST_F(ReportImageRendererTest, ThePictureTakesTheColoursOfTheLevelAndShowsTheVerdictOrASeparator)
{
    const QImage low = render(0.25);
    const QImage high = render(0.95);
    ASSERT_FALSE(low.isNull());
    ASSERT_FALSE(high.isNull());
    // A corner shows the level's background.
    EXPECT_EQ(low.pixelColor(3, 3).rgb(), ColorTheme::themeForRatio(0.25).backgroundColor.rgb());
    EXPECT_EQ(high.pixelColor(3, 3).rgb(), ColorTheme::themeForRatio(0.95).backgroundColor.rgb());
    // The same ratio without the summary must give a different picture.
    EXPECT_NE(render(0.25, false), low);
}

} // namespace
} // namespace quillet
