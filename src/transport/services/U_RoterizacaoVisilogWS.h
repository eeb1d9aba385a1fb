#pragma once
// The routing service VisiLog (ASP.NET, document style): declared and registered with the SOAP run
// time when the module is loaded; nothing in the module calls it and no factory binds it to a
// transport. Every parameter and result is a text.
#include <QString>

class VisiLog_Rotas_PRO_WSSoap {
public:
    virtual ~VisiLog_Rotas_PRO_WSSoap() = default;
    virtual QString getRotas(const QString &SeacAut, const QString &Lote, const QString &status, const QString &codRota, const QString &date) = 0;
    virtual QString deletePedidosLote(const QString &SeacAut, const QString &Lote, const QString &Justificativa) = 0;
    virtual QString getRotasPer(const QString &SeacAut, const QString &Lote, const QString &status, const QString &codRota, const QString &dateI,
                                const QString &dateF) = 0;
};

// The interface's name in the registry, and its namespace: the installation's setting
// "roteirizacao/visilog_namespace", else the one ASP.NET gives a service that declares none.
extern const char *const kVisiLogInterface;
extern const char *const kVisiLogNamespace;
