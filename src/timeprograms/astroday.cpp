/*
 * Turns a form, a date and a place into positions, colours, texts and visibility flags, without
 * painting anything. The scene's constructor fixes the heights, widths and most colours once.
 * drawAstroDay then changes what depends on the form and the day, so a scene is meant to be kept
 * and redrawn. Times become x positions through dayX, and the limits are compared as x positions
 * too, not as seconds.
 */
#include "timeprograms/astroday.h"

#include "core/textroutines.h"

namespace qov::timeprograms {

namespace {

// The same value as dayX(86400): 500 + 86400 / 9 = 10100.
constexpr double kAxisEnd = 10100;  // 24:00

// The line starts hidden with both x at 0. Whoever shows it must also place it.
DayLine line(int top, int bottom, int width, Colour colour)
{
    DayLine l;
    l.top = top;
    l.bottom = bottom;
    l.width = width;
    l.colour = colour;
    return l;
}

DayLabel label(int top, int width)
{
    DayLabel l;
    l.top = top;
    l.width = width;
    return l;
}

// Equal x at both ends makes the line vertical; the axis is the one line that sets its ends apart.
void placeAt(DayLine &l, double x)
{
    l.x1 = x;
    l.x2 = x;
}

// The marker, picture and time label of one sun event; hidden on a day
// without it.
void placeSunEvent(const std::optional<int> &seconds, Colour colour, DayLine &marker, DayPicture &picture,
                   DayLabel &time)
{
    marker.visible = seconds.has_value();
    picture.visible = seconds.has_value();
    time.visible = seconds.has_value();
    // The positions of an earlier day stay in the hidden elements, which does no harm because the
    // next day with the event places them again.
    if (!seconds)
        return;
    // At 06:00 this is 500 + 21600 / 9 = 2900, so the picture starts at 2630 and the time label at
    // 2530. That label is 735 wide, so a start 370 to the left centres it on the marker.
    const double x = dayX(*seconds);
    placeAt(marker, x);
    marker.colour = colour;
    picture.left = x - 270;
    time.left = x - 370;
    time.text = secondsText(*seconds, QLatin1Char('.'));
}

}  // namespace

AstroDayScene::AstroDayScene()
{
    axis = line(2640, 2640, 1, kBlack);
    axis.visible = true;
    axis.x1 = 500;
    axis.x2 = kAxisEnd;
    // 25 ticks, because both midnights get one. An hour is 3600 / 9 = 400 twips, so tick 24 falls
    // at 500 + 9600 = 10100, the end of the axis.
    for (int h = 0; h <= 24; ++h) {
        DayLine &tick = ticks[size_t(h)];
        tick = line(2520, 2760, 1, kBlack);
        tick.visible = true;
        placeAt(tick, 500 + 400 * h);
        DayLabel &hour = hours[size_t(h)];
        hour = label(3000, 255);
        hour.visible = true;
        hour.left = 420 + 400 * h;
        hour.text = QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0'));
    }
    switching = line(1800, 2400, 1, kBlack);
    switchingLabel = label(1320, 690);
    randomEarlier = line(1920, 2400, 1, kRandomEarlierColour);
    randomLater = line(1920, 2400, 1, kRandomLaterColour);
    earlyLimit = line(2520, 2760, 4, kEarlyLimitColour);
    lateLimit = line(2520, 2760, 4, kLateLimitColour);
    sunrise = line(2640, 3000, 3, kSummerColour);
    sunset = line(2640, 3000, 3, kSummerColour);
    sunriseTime = label(3600, 735);
    sunsetTime = label(3600, 735);
    season = label(3360, 0);
    season.left = 4440;
    season.bold = true;
    date = label(240, 0);
    date.left = 4560;
}

// addDays carries over month ends and leap days: value 60 is 1 March in 2023 but 29 February in
// 2024.
QDate astroSliderDate(int year, int sliderValue) { return QDate(year, 1, 1).addDays(sliderValue - 1); }

int astroSliderValue(const QDate &date) { return date.dayOfYear(); }

void drawAstroDay(AstroDayScene &scene, const AstroForm &form, const QDate &date, double longitude, double latitude)
{
    // Both positions are read below only behind the tick box of their limit, so the text of an
    // unticked limit has no effect on the scene.
    const double earlyX = dayX(TimeTextToSeconds(form.earliest));
    const double lateX = dayX(TimeTextToSeconds(form.latest));
    scene.randomEarlier.visible = form.randomEarlier;
    scene.randomLater.visible = form.randomLater;
    scene.earlyLimit.visible = form.earlyLimit;
    scene.lateLimit.visible = form.lateLimit;
    if (form.earlyLimit)
        placeAt(scene.earlyLimit, earlyX);
    if (form.lateLimit)
        placeAt(scene.lateLimit, lateX);
    if (!isSunMode(form.mode))
        return;

    const ShownSunTimes sun = shownSunTimes(date, longitude, latitude);
    const Colour colour = sun.summer ? kSummerColour : kWinterColour;
    scene.season.visible = true;
    scene.season.text = sun.summer ? QStringLiteral("Sommerzeit") : QStringLiteral("Winterzeit");
    placeSunEvent(sun.sunrise, colour, scene.sunrise, scene.sunrisePicture, scene.sunriseTime);
    placeSunEvent(sun.sunset, colour, scene.sunset, scene.sunsetPicture, scene.sunsetTime);
    scene.date.visible = true;
    scene.date.text = QStringLiteral("Datum: ") + germanWeekday(date) + QLatin1Char(' ') + dateText(date);

    // Only modes 2 to 5 get this far, so everything above 3 is a sunset mode.
    const std::optional<int> base = form.mode <= 3 ? sun.sunrise : sun.sunset;
    scene.switching.visible = base.has_value();
    scene.switchingLabel.visible = base.has_value();
    if (!base) {
        // No sun event that day: nothing to switch by.
        scene.randomEarlier.visible = false;
        scene.randomLater.visible = false;
        return;
    }
    // Sunrise at 06:00 with offset kind 1 and 00.30.00 gives 21600 - 1800 = 19800 seconds, which
    // is x 2700. Kind 0 switches at the sun event itself.
    double seconds = *base;
    if (form.offsetKind == 1)
        seconds -= TimeTextToSeconds(form.offset);
    else if (form.offsetKind == 2)
        seconds += TimeTextToSeconds(form.offset);
    const double x = dayX(seconds);
    placeAt(scene.switching, x);
    scene.switchingLabel.left = x - 500;
    // A random span is a distance from the switching line, so it is divided by 9 without the 500
    // of the axis start: 00.30.00 is 200 twips.
    const double earlierX = x - TimeTextToSeconds(form.randomEarlierText) / 9;
    const double laterX = x + TimeTextToSeconds(form.randomLaterText) / 9;
    if (form.randomEarlier)
        placeAt(scene.randomEarlier, earlierX);
    if (form.randomLater)
        placeAt(scene.randomLater, laterX);

    auto limitText = [](int action) {
        return action == 1 ? QStringLiteral("Schaltzeit unterdrückt") : QStringLiteral("Schaltzeit bei Limite");
    };
    // Reset on each redraw, since the scene still holds the last verdict. The line stays at the
    // computed time even when a limit applies; only the dots and the text report it. A time
    // exactly on a limit is still ok, and if both limits are broken the early one, tested last,
    // decides the text.
    scene.switching.dotted = false;
    scene.switchingLabel.text = QStringLiteral("Schaltzeit ok");
    if (form.lateLimit && x > lateX) {
        scene.switching.dotted = true;
        scene.switchingLabel.text = limitText(form.lateAction);
    }
    if (form.earlyLimit && x < earlyX) {
        scene.switching.dotted = true;
        scene.switchingLabel.text = limitText(form.earlyAction);
    }
    auto outsideLimits = [&](double at) {
        return (form.lateLimit && at > lateX) || (form.earlyLimit && at < earlyX);
    };
    // The later end can also run past midnight: switching at 23:50 is x 10033, and 20 minutes more
    // add 133, which is beyond 10100.
    scene.randomLater.dotted = outsideLimits(laterX) || laterX > kAxisEnd;
    scene.randomEarlier.dotted = outsideLimits(earlierX);
}

}  // namespace qov::timeprograms
