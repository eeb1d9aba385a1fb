#pragma once
// The slip service's title query: the open collection titles of the selection with every column a
// slip is filled from. Two texts: the laser text (single titles with or without invoice, and the
// titles of invoices) and the avulsa text (titles of invoices only). Blocks "CRITERIO-00" (titles
// in NOVRA.CLAUSULA_IN key 10) and "CRITERIO-01" (invoices in key 9) start switched off; the run
// switches one on with AtivaBlocosSQL. Parameters OPCAO_VALOR and DATA_BASE.
#include <QString>

class QObject;
class TQuery;

QString SqlImpressaoBoletoLaser();
QString SqlImpressaoBoletoAvulsaLaser();
// The registration data of one open title (:TITULO_RECEBER, any species) for the registration
// service: the laser text's columns with the country and the title's integration id.
QString SqlParametrosPlugBoleto();
// The same columns for the open collection titles of the two blocks (as the laser text), the outer
// select named T so that callers order by T.NOTA_SAIDA.
QString SqlParametrosPlugBoletoNotas();
// The instruction text of a slip: the account's own when it uses one, else its bank's
// (parameters SEQUENCIAL_CONTA_CORRENTE and BANCO).
QString SqlObservacaoBancoPlugBoleto();
// A query of a form on "Data_Base", owned by the form, with its name and SQL text.
TQuery *CriaConsulta(QObject *dono, const QString &nome, const QString &sql);
