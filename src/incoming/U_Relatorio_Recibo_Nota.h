#pragma once
// "Recibo Materiais": the materials receipt of an incoming note, in landscape. The header names
// the note, its supplier and entry date, the purchase orders it delivered, who may approve those
// orders (the users of each order's approval level), who keyed their items and who received the
// goods (the user who confirmed his identity); one line per item, by material name.
#include "framework/C_Relatorio.h"

class TQuery;

class TF_Relatorio_Recibo_Nota : public TF_Relatorio_Default {
    Q_OBJECT
public:
    explicit TF_Relatorio_Recibo_Nota(QObject *owner = nullptr);

    TQuery *Q_Recibo;
    TQuery *Q_Ordem_Compra;
    TQuery *Q_Autorizante;
    TQuery *Q_Executor;

    TQRBand *QRBand_ColumnHeader;
    TQRBand *QRBand_Detail;
    // The four computed labels.
    TQRLabel *QRL_OrdemCompra;
    TQRLabel *QRL_Autorizante;
    TQRLabel *QRL_Executor;
    TQRLabel *QRL_Receptor;

    // Opens the four queries for the note (its key).
    void AbreConsultas(double sequencialNota);
    void QRBand_ColumnHeaderBeforePrint(TReportBand *sender, bool &printBand);
};
