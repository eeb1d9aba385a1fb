#pragma once
// The statements of the electronic-document workspace's queries.
#include "db/Query.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <memory>

namespace edoc_sql {

QString parametros();
QString parametrosVendas();
QString nfe();
QString romaneio();
QString ordemCompra();
QString nfeSelecionada();
QString observacoes();
QString nfse();
// The NF-e text's reads of one note (bound by its key): its key with which optional parts it has, its
// references of one kind (TIPO) and its contributor observations.
QString partesNFe();
// The same read without the optional parts' flags (Null in their places), and those flags for a
// batch of notes (its key first).
QString chaveSemPartesNFe();
QString partesLoteNFe();
QString referenciasNFe(const QString &tipo);
QString observacoesContribuinteNFe();
// The NF-e text's header of one note (bound by its key), the same header of a batch of notes
// (its key first, then the note's form, contingency reason and moment and key as read with it) and
// the items of a batch of notes.
QString cabecalhoNFe();
QString cabecalhosLoteNFe();
QString itensNFe();
// What the NF-e text reads of a batch of notes besides (each its key first, and each a test runs
// beside the note's own statement): the notes' keys and dates (chaveSemPartesNFe's columns), their
// ordinary payment parts (read with the binds of one note) and their e-mails.
QString chavesLoteNFe();
QString pagamentosLoteNFe();
QString emailsLoteNFe();

// The CT-e TX2 groups read by document and by vehicle: a batch's NF-e and paper notes, one
// CT-e's first four vehicles and a batch's vehicles (a test runs them beside their former texts).
QString cteNFesLote();
QString cteNotasLote();
QString cteVeiculos();
QString cteVeiculosLote();
// A batch's other documents, and its rows of the service components, cargo, insurance and toll
// vouchers (grupo COMPONENTES, CARGA, SEGURO, VALES): each a test runs beside its former text.
QString cteOutrosLote();
QString cteGruposLote(const QString &grupo);
// How many previous documents and complements a batch's CT-e have, the takers' e-mails and the
// header of a layout (their plans are tested).
QString ctePresencaLote();
QString cteEmailsLote();
QString cteCabecalhoLote(const QString &versao);
// A batch's MDF-e unloading towns and which groups each manifest has rows in (tests run them
// beside their former texts), and its header (whose quantities say which kinds of documents each
// manifest has).
QString mdfeMunicipiosDescarga();
QString mdfePresencaLote();
QString mdfeCabecalhoLote();

// The coupon's TX2 header, then what the text's parts ask of the coupon (a test runs its technical
// note days beside the routine's).
QString cabecalhoCupom();

// A query on "Data_Base" with its parameters set, opened; freed with the pointer.
std::unique_ptr<TQuery> abre(QObject *dono, const QString &sql, const QList<QPair<QString, QVariant>> &parametros);

}  // namespace edoc_sql
