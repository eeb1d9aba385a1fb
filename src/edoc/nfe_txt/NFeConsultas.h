#pragma once
// The statements of the NF-e text export by kind: the header query (the invoices under key 1 of
// NOVRA.CLAUSULA_IN that can be written, in invoice-number order), the item query (parameter
// SEQUENCIAL_NOTA), the additional observations, the titles, and the lookup of a selected invoice
// for the list of those not written.
#include <QString>

namespace nfe_txt {

struct ConsultasTipo {
    QString nota;
    QString itens;
    QString referenciadas;  // the referenced invoices (:SEQUENCIAL_NOTA); empty for kinds without
    QString busca;        // one invoice by :SEQUENCIAL_NOTA: NOTA, SERIE, DESTINATARIO
    QString tabelaLog;    // the text log table and its key column
    QString chaveLog;
    bool observacoes = true;  // the additional observations (Q_infCpl) are read for the kind
    QString totalNfp;  // "FE": the producer invoices' total (:SEQUENCIAL_NOTA, :ID_PROPRIEDADE_RURAL, :ID_ORDEM_COMPRA_GADO)
    QString npr;       // "FE": the settlement's promissory notes (:ID_ACERTO)
};

// The seven kinds: "F" billing, "A" stand-alone outgoing, "DE" returns to a supplier, "DS"
// customers' returns, "FE" cattle purchases, "ES" supply entries and "EC" cooperative deliveries;
// false for any other.
bool consultasDoTipo(const QString &tpnf, ConsultasTipo *c);

// The payment kind of an outgoing invoice (`indPag`: the type of its order's payment condition, 0
// without one), for the invoice whose internal number the SQL expression `notaSaida` gives.
QString sqlFormaPagamento(const QString &notaSaida);
// The conference DANFE's invoices: the emitter's view of the NF-e under key 2.
QString sqlRelatorio();

// The company's parameters of the export (:EMPRESA).
QString sqlParametros();
// The additional observations of an invoice (:SEQUENCIAL_NOTA, :CODIGO_EMPRESA, :TPNF): OBSERVACAO.
QString sqlInfCpl();
// The receivable titles of an outgoing invoice (:SEQUENCIAL_NOTA, :NFAT): the first row's NFAT,
// VOrig, VDesc and VLiq, and every row's NDup, DVenc and VDup.
QString sqlTitulo();

}  // namespace nfe_txt
