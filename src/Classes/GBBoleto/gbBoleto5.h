#pragma once
// The slip page: delivery receipt, payer's receipt, registration slip and compensation slip with
// the barcode, laid out like the banks' standard slip on A4. One engine builds the general page
// and the pages of banks 104, 021 and of HSBC's unregistered collection; each variant only
// changes captions and a few boxes. Every box is found by its name (base name + the part's suffix).
#include "print/Report.h"

#include <QHash>

class TRxMemoryData;

class TBoleto : public TQuickRep {
    Q_OBJECT
public:
    enum TLeiaute { lgGeral, lg104, lg021, lgSemRegistro };

    explicit TBoleto(QObject *owner = nullptr) : TBoleto(lgGeral, owner) {}
    ~TBoleto() override;
    TLeiaute Leiaute() const { return m_leiaute; }

    TReportBand *QRBandComprovanteEntrega;  // delivery receipt (title band)
    TReportBand *QRSubDetail1;              // payer's receipt
    TReportBand *QRFichaRegistro;           // registration slip
    TReportBand *bandDetalhe;               // compensation slip (summary band)

    // The named boxes; a name the page does not have raises.
    bool Existe(const QString &nome) const { return m_itens.contains(nome); }
    TReportLabel *Texto(const QString &nome) const;
    TReportMemo *Memo(const QString &nome) const;
    TReportImage *Imagem(const QString &nome) const;
    TReportComponent *Item(const QString &nome) const;
    QStringList Nomes() const { return m_itens.keys(); }
    // The logo images of one part (suffix "", "2", "3" or "Entrega").
    QList<TReportImage *> Logos(const QString &sufixo) const { return m_logos.value(sufixo); }

    // The Interleaved 2 of 5 pattern of the compensation slip's barcode ("0" narrow, "1" wide,
    // bar and space alternating); bandDetalheBeforePrint draws it into imgCodigoBarras3.
    QString PadraoCodigoBarras;
    void bandDetalheBeforePrint(TReportBand *sender, bool &printBand);

    // Interbank bar dimensions (mm): narrow module, wide = 3 narrow, bar height.
    static constexpr double kBarraEstreita = 0.254;
    static constexpr double kBarraLarga = 3 * kBarraEstreita;
    static constexpr double kAlturaBarras = 13.0;

protected:
    TBoleto(TLeiaute leiaute, QObject *owner);

private:
    struct Grade;
    void montarComprovanteEntrega();
    void montarParte(TReportBand *band, const QString &sufixo);
    void montarLogos(TReportBand *band, const QString &sufixo, double left, double top);
    template <class T> T *registrar(T *item, const QString &nome);
    TReportLabel *rotulo(TReportBand *band, const QString &nome, const QString &texto, double left, double top,
                         double width, double height, double pontos, bool negrito = false,
                         TAlignment alinhamento = TAlignment::taLeftJustify);
    void linhaH(TReportBand *band, double left, double top, double width, double espessura = 0.2);
    void linhaV(TReportBand *band, double left, double top, double height, double espessura = 0.2);
    void linhaCorte(TReportBand *band, double top);

    TLeiaute m_leiaute;
    QHash<QString, TReportComponent *> m_itens;
    QHash<QString, QList<TReportImage *>> m_logos;
    QList<TReportShape *> m_barras;
    TRxMemoryData *m_linha;  // one row, so the payer's receipt and the registration slip print in order
};

class TBoleto104 : public TBoleto {
    Q_OBJECT
public:
    explicit TBoleto104(QObject *owner = nullptr) : TBoleto(lg104, owner) {}
};

class TBoleto021 : public TBoleto {
    Q_OBJECT
public:
    explicit TBoleto021(QObject *owner = nullptr) : TBoleto(lg021, owner) {}
};

class TBoletoSemRegistro : public TBoleto {
    Q_OBJECT
public:
    explicit TBoletoSemRegistro(QObject *owner = nullptr) : TBoleto(lgSemRegistro, owner) {}
};

// The picture of a bank's logo for the slip's bank box (drawn from the bank's brand word).
QImage LogoBanco(const QString &palavra);
