#pragma once
// Small helpers the workspace's print files share: named queries on the main connection, report
// labels and fields, the company logo read once per image, and a report shown in a preview.
#include "edoc/U_eDoc.h"

#include "framework/U_Preview.h"
#include "module/U_NOVRA.h"
#include "print/Report.h"

#include <QDateTime>
#include <QRegularExpression>

#include <memory>

namespace edoc_impressao {

inline TQuery *consulta(QObject *dono, const char *nome, const QString &sql)
{
    auto *q = new TQuery(dono);
    q->SetName(QString::fromLatin1(nome));
    q->SetDatabaseName(QStringLiteral("Data_Base"));
    q->SQL.SetText(sql);
    return q;
}

inline QString campo(TDataSet *q, const char *nome) { return q->FieldByName(QString::fromLatin1(nome))->AsString(); }

inline QString carimbo() { return QDateTime::currentDateTime().toString(QStringLiteral("ddMMyyyyhhmmss")); }

// The part of a key or number that may name a file.
inline QString nomeArquivo(QString t)
{
    t.remove(QRegularExpression(QStringLiteral("[^0-9A-Za-z]")));
    return t;
}

inline TReportLabel *rotulo(TReportBand *b, double left, double top, double width, const QString &texto = QString(), bool negrito = false)
{
    auto *l = new TReportLabel(b, texto);
    l->Left = left;
    l->Top = top;
    l->Width = width;
    l->Font.setBold(negrito);
    return l;
}

inline TReportDBText *texto(TReportBand *b, TDataSet *ds, const QString &campo, double left, double top, double width, const QString &formato = QString())
{
    auto *t = new TReportDBText(b, campo);
    t->DataSet = ds;
    t->Left = left;
    t->Top = top;
    t->Width = width;
    t->DisplayFormat = formato;
    return t;
}

inline TReportImage *logo(TReportBand *b)
{
    auto *i = new TReportImage(b);
    i->Width = 30;
    i->Height = 15;
    i->Stretch = true;
    i->KeepAspect = true;
    return i;
}

// The company logo is read once per workspace: the image's tag marks it loaded.
inline void carregaLogo(TReportImage *imagem)
{
    if (!imagem || !imagem->Visible || imagem->Tag != 0)
        return;
    imagem->Tag = 1;
    try {
        if (std::unique_ptr<QImage> l = LogotipoEmpresa())
            imagem->Picture = *l;
    } catch (...) {
        // Printed without the logo.
    }
}

inline void preview(TF_eDoc *dono, TCustomReport *relatorio)
{
    relatorio->DeviceType = QStringLiteral("Screen");
    auto *p = CreateForm<TF_Preview>(dono);
    try {
        p->Execute(relatorio);
    } catch (...) {
        delete p;
        throw;
    }
    delete p;
}

}  // namespace edoc_impressao
