#pragma once
// Business checks shared by several screens: a typed NF-e access key against the note's data, the
// release of bank-slip printing, a truck weighing chosen for a load list, and the apportionment of
// an incoming note's discount and expenses with the item's ICMS. They report through messages and
// results and never change the database.
#include <QDateTime>
#include <QString>

// The message of the check ("" when the key is valid); also left in mensagem. An empty cnpj checks
// only the length and the check digit.
QString ValidaChaveAcesso(const QString &chave, int uf, const QString &cnpj, const QDateTime &dataEmissao, int modelo, int serie,
                          int numero, const QString &cnpjCpfAlternativo, QString &mensagem);

// Slip printing: whether the account's slip layout is released for the species (warns when not),
// whether one title's slip may be printed, whether every slip of an outgoing note may.
bool BoletoHomologado(const QString &conta, double idEspecieCobranca, double sequencialContaCorrente);
bool VerificaImpressaoBoletoTitulo(const QString &tipo, double sequencialTituloReceber);
bool VerificaImpressaoBoletosNota(double sequencialNotaSaida);

// The reasons a weighing may not be used for the load list ("" when it may).
QString ValidaPesagem(double idPesagem, double sequencialRomaneio);

// Gives the note's largest item the cents the apportionment of discount and expenses left over.
void AjustaRateioItemEntrada(double &descontoItem, double &despesasItem, double sequencialNotaEntrada, double sequencialItemEntrada,
                             double despesasNota, double descontoNota, double valorItem);

// The item's discount and expense shares, ICMS base and ICMS value. Flags are 1 for on.
void CalculaICMSItemEntrada(double &aliquotaIcms, double &percentualReducao, double &baseIcms, double descontoNota, double valorItem,
                            double totalNota, double despesasNota, double freteItem, double valorIpiBase, double tipoTributacao,
                            double ajustaResto, double &descontoItem, double &despesasItem, double &valorIcms, double recalculaBase,
                            double calculaValor, double sequencialNotaEntrada, double sequencialItemEntrada, double semDesconto,
                            double transferencia, double percentualDiferido);
