#pragma once
// The tax checks of an incoming item, shared by the item editor (when a tax field is left or a
// release box ticked) and the invoice detail (before an item row is posted): the ICMS, IPI and
// PIS/COFINS situations, the entry CFOP, the PIS/COFINS credit type and base, the relieved ICMS
// and the DIFAL. The checks lock, unlock and release the caller's edits; a box may be absent.
#include <QDateTime>
#include <QString>

class TDBEdit;
class TDBCheckBox;
class TDBText;

bool ValidaSituacaoTributariaICMS(const QString &cst, bool avisa, TDBEdit *edAliquota, double transferenciaICMS, TDBEdit *edValor,
                                  TDBCheckBox *chkLiberado, const QString &categoria, double regimeEspecial);
bool ValidaSituacaoTributariaIPI(const QString &cst, bool avisa, TDBEdit *edAliquota, TDBEdit *edValor, TDBCheckBox *chkLiberado);
bool ValidaSituacaoTributariaPISCOFINS(const QString &cst, bool avisa, TDBEdit *edAliquotaPIS, TDBEdit *edValorPIS, TDBEdit *edAliquotaCOFINS,
                                       TDBEdit *edValorCOFINS, TDBCheckBox *chkLiberadoPIS, TDBCheckBox *chkLiberadoCOFINS);
bool ValidaCFOPEntrada(double cfop);
bool ValidaTipoCreditoPISCOFINS(TDBText *dbDescricao, double cfop, double codigoCredito);
bool ValidaBaseCreditoPISCOFINS(TDBText *dbDescricao, double cfop, double codigoCredito);
bool ValidaSituacaoPISCOFINSPessoaFisica(const QString &cst, double codigoFornecedor);

// Ties to the even cent.
void CalculaICMSDesonerado(double &valorICMS, double &valorDesonerado, double aliquotaDesoneracao, double aliquotaICMS, double base);

// 'D' double base, 'U' single base; an empty text when the rule that decides has no form.
QString RetornaFormaCalculoDIFAL(const QString &cst, const QString &ufOrigem, const QString &ufDestino, double codigoFornecedor, double codigoMaterial,
                                 double categoria, double natureza, double enquadramento, double classificacao, double cfop,
                                 const QDateTime &dataEntrada);
double CalculaDiferencialAliquota(double aliquotaICMS, double aliquotaICMSOrigem);
double CalculaBaseDIFAL(const QString &forma, double valorMercadoria, double diferencialAliquota, double aliquotaEstadoOrigem,
                        double aliquotaICMSInterno, double liberaBase, double baseDiferencialAliquota);
double CalculaValorDIFAL(const QString &forma, double valorMercadoria, double diferencialAliquota, double aliquotaEstadoOrigem,
                         double aliquotaICMSInterno, double baseDiferencialAliquota);
void CalculaDIFAL(const QString &forma, double &valor, double &base, double valorMercadoria, double diferencialAliquota, double aliquotaEstadoOrigem,
                  double aliquotaICMSInterno, double liberaBase, double baseAtual);

bool ConfiguraCampoLiberado(TDBEdit *edit, TDBCheckBox *chk);
bool ConfiguraCampoLiberadoISS(TDBEdit *edBase, TDBEdit *edAliquota, TDBEdit *edValor, TDBCheckBox *chk);

// How the checks paint an edit (also read by tests): locked or open, released value or not.
namespace imposto_item {
bool travado(const TDBEdit *edit);
bool liberado(const TDBEdit *edit);
}  // namespace imposto_item
