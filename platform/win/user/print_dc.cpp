// Printer device contexts: CreateDC loads the driver module "<driver>.DRV" (a bare name,
// found as LoadLibrary finds one; a name with a directory is refused), asks it for a
// surface for the device and port, and draws on it with a painter that begins with the
// job's first drawing. The escapes drive the job; the driver says where it went.
#include <QPagedPaintDevice>
#include <QPainter>
#include <cstring>

#include "platform/win/kernel/module.h"
#include "platform/win/user/gdi_internal.h"
#include "platform/win/user/qtbridge.h"
#include "platform/win/user/winprint.h"

namespace platform::user {

struct PrintJob {
    ~PrintJob();

    HINSTANCE module = 0;
    std::unique_ptr<PrintSurface> surface;
    QPainter painter;  // ends before the surface goes
    bool started = false;
    bool pageEnded = false;  // NEWFRAME came: the next drawing starts a new page
    bool failed = false;
    QString error;
};

namespace {

PrintJob* JobOf(HDC hdc) {
    DeviceContext* dc = FindDC(hdc);
    return dc && dc->kind == DcKind::Printer ? dc->job.get() : nullptr;
}

// The printer's own font: 10 points of a fixed-pitch face, in dots. One object for every
// printer context; like a stock object it survives DeleteObject.
HFONT DeviceFont() {
    static HFONT font = [] {
        LOGFONT lf{};
        lf.lfHeight = -(10 * kPrinterResolution / 72);
        lf.lfWeight = FW_NORMAL;
        lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
        std::strcpy(lf.lfFaceName, "Courier");
        GdiObject o(GdiType::Font);
        o.stock = true;
        o.font = lf;
        o.qfont = FontFromLogFont(lf);
        o.qfont.setStyleStrategy(QFont::PreferDefault);  // outlines, not screen bitmaps
        return AddObject(std::move(o));
    }();
    return font;
}

// The surface's own account of a failed drawing, else `otherwise`.
QString Trouble(PrintJob& job, const QString& otherwise) {
    const QString trouble = job.surface->Trouble();
    return trouble.isEmpty() ? otherwise : trouble;
}

int Fail(PrintJob& job, const QString& why) {
    job.failed = true;
    job.error = why;
    if (job.painter.isActive()) {
        job.surface->Abort();
        job.painter.end();
    }
    return SP_ERROR;
}

int StartDoc(PrintJob& job, int count, LPCSTR name) {
    if (job.started) {
        return Fail(job, QStringLiteral("Le travail d'impression était déjà commencé."));
    }
    const QString docName = name ? ToQString(name, std::max(0, count)) : QString();
    QString why;
    if (!job.surface->Start(docName, why)) {
        return Fail(job, why);
    }
    job.started = true;
    return 1;
}

// The page ends here; the next one begins with the next drawing, so that the last
// NEWFRAME before ENDDOC leaves no empty page behind.
int NewFrame(DeviceContext& dc, PrintJob& job) {
    if (!job.started) {
        return Fail(job, QStringLiteral("Aucun travail d'impression n'est commencé."));
    }
    if (!BeginPrintPainter(dc)) {  // an empty page is a page too
        return SP_ERROR;
    }
    job.pageEnded = true;
    return 1;
}

int EndDoc(PrintJob& job) {
    if (!job.started) {
        return Fail(job, QStringLiteral("Aucun travail d'impression n'est commencé."));
    }
    job.started = false;
    job.pageEnded = false;
    if (!job.painter.isActive()) {
        return 1;  // nothing was drawn: nothing to hand over
    }
    if (!job.painter.end()) {
        return Fail(job, Trouble(job, QStringLiteral("Le document n'a pas pu être terminé.")));
    }
    QString why;
    if (!job.surface->Finish(why)) {
        return Fail(job, why);
    }
    return 1;
}

int PhysPageSize(PrintJob& job, void* out) {
    if (!out) {
        return SP_ERROR;
    }
    QPagedPaintDevice* device = job.surface->Device();
    const QRect paper = device->pageLayout().fullRectPixels(kPrinterResolution);
    *static_cast<POINT*>(out) = POINT{paper.width(), paper.height()};
    return 1;
}

}  // namespace

PrintJob::~PrintJob() {
    if (painter.isActive()) {
        surface->Abort();
        painter.end();
    }
    surface.reset();
    if (module) {
        FreeLibrary(module);
    }
}

// The painter begins with the first drawing of a started job.
bool BeginPrintPainter(DeviceContext& dc) {
    PrintJob* job = dc.job.get();
    if (!job || job->failed || !job->started) {
        return false;
    }
    if (!job->painter.isActive()) {
        if (!job->painter.begin(job->surface->Device())) {
            Fail(*job,
                 Trouble(*job, QStringLiteral("La destination de l'impression n'a pas pu être ouverte.")));
            return false;
        }
        dc.painter = &job->painter;
    } else if (job->pageEnded) {
        job->pageEnded = false;
        if (!job->surface->Device()->newPage()) {
            Fail(*job, Trouble(*job, QStringLiteral("La page suivante n'a pas pu être commencée.")));
            return false;
        }
    }
    return true;
}

QPaintDevice* MetricsDevice(const DeviceContext& dc) {
    return dc.kind == DcKind::Printer && dc.job ? dc.job->surface->Device() : nullptr;
}

// The printable area in dots (the painter's origin is its corner), at 300 dots an inch.
int PrinterDeviceCaps(const DeviceContext& dc, int index) {
    const QPagedPaintDevice* device = dc.job->surface->Device();
    const QRect page = device->pageLayout().paintRectPixels(kPrinterResolution);
    switch (index) {
        case HORZRES:
            return page.width();
        case VERTRES:
            return page.height();
        case LOGPIXELSX:
        case LOGPIXELSY:
            return kPrinterResolution;
        case BITSPIXEL:
        case PLANES:
            return 1;
        default:
            return 0;
    }
}

HDC CreatePrinterDC(LPCSTR driver, LPCSTR device, LPCSTR port) {
    // A driver is a module's name, never a path: the name comes from a profile.
    if (!driver || !*driver || std::strpbrk(driver, "/\\") || !device || !port) {
        return 0;
    }
    EnsureApplication();
    auto job = std::make_shared<PrintJob>();
    job->module = LoadLibrary((std::string(driver) + ".DRV").c_str());
    if (job->module < HINSTANCE_ERROR) {
        job->module = 0;
        return 0;
    }
    auto create = reinterpret_cast<CreateSurfaceProc>(GetProcAddress(job->module, "CREATESURFACE"));
    job->surface.reset(create ? create(device, port) : nullptr);
    if (!job->surface) {
        return 0;
    }
    auto dc = std::make_unique<DeviceContext>();
    dc->kind = DcKind::Printer;
    dc->job = std::move(job);
    const HDC hdc = AddDC(std::move(dc));
    if (DeviceContext* made = FindDC(hdc)) {
        made->s.font = DeviceFont();
        made->s.bkMode = TRANSPARENT;
    }
    return hdc;
}

}  // namespace platform::user

using namespace platform::user;

int Escape(HDC hdc, int escape, int count, LPCSTR inData, void* outData) {
    DeviceContext* dc = FindDC(hdc);
    PrintJob* job = JobOf(hdc);
    if (!job) {
        return 0;
    }
    if (job->failed) {
        return SP_ERROR;
    }
    switch (escape) {
        case STARTDOC:
            return StartDoc(*job, count, inData);
        case NEWFRAME:
            return NewFrame(*dc, *job);
        case ENDDOC:
            return EndDoc(*job);
        case GETPHYSPAGESIZE:
            return PhysPageSize(*job, outData);
        default:
            return 0;
    }
}

std::string platform::PrintJobError(HDC hdc) {
    PrintJob* job = JobOf(hdc);
    return job && job->failed ? FromQString(job->error) : std::string();
}
