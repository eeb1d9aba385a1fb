#pragma once
// Conversion of open titles of one client into new titles of the same total: the new titles are
// written as the editor saves them and recorded with the origins on "&OK", all in the dialog's
// one unit of work, so a conversion left any other way leaves no new title behind.
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace recebimento {

// A new title of a conversion as its editor types it.
struct TituloDestino {
    QVariant chave;
    QString numero, especie, numeroBanco, observacao;
    QVariant cliente, empenho, representante, empresa, empresaOrigem, local, indice, especieCobranca, banco;
    QDate emissao, vencimentoOriginal, vencimento, dataDesconto;
    double valor = 0, multa = 0, mora = 0, desconto = 0, abatimento = 0, despesas = 0;
};

// The origin titles' open balances (SUM of VALOR_BRUTO of the work rows).
double totalOrigem();
// The amount proposed for the next new title: what the origins still exceed the new titles by,
// never below 0.
double valorNovoTitulo(double origem, double destinos);
// A new title after the work row of an origin title: its key (also its number), the origin's
// companies, client, commitment, agent, index and collection species, issued on the settlement
// day, origin "D", bank number ".", species "NPR" when there is one.
TituloDestino novoTituloDestino(const QVariant &origem, const QDate &emissao, double valor);
TituloDestino leTituloDestino(const QVariant &chave);
// The refusal of a commitment (or accounting account) that may not receive, empty when it may.
QString empenhoRecusado(const QVariant &empenho, const QVariant &empresa);
// Writes the new title (inserted when `novo`) in the caller's unit of work.
void gravaTituloDestino(const TituloDestino &t, bool novo);
void excluiTituloDestino(const QVariant &chave);
QString mensagemTotaisConversao();
// "&OK": the conversion of the client on that day, one item per origin (the work rows) and one
// per new title; the origins are settled by the database.
QVariant gravaConversao(const QList<QVariant> &destinos, const QDate &data, const QVariant &cliente);

}  // namespace recebimento
