#pragma once
// The barcode entries of the modality form: the slip page of each bank tab and the page of bills
// and tributes with a collection barcode, with the controls and rules of each.
#include "finance/U_Titulo_Pagar_Detalhe_Modalidade_Mapa.h"

#include <QDate>

namespace modalidade {

struct TPaginaBoleto {
    int banco;
    Leiaute leiaute;
    QString aba;
    QString edit, radio, rotulo, limpa;
    QStringList codigos;     // payment forms whose code is checked
    QString contidoEm;       // or: checked when the form occurs in this text
    QString bancoConferido;  // the slip's bank edit that must be filled first
    bool apara;              // Enter trims the code
    bool guardaCodigo;       // the checked code is kept in CODIGO_BARRA_BOLETO
    QString valor;           // value edit of the field grid
    QString led, rotuloLed;
    bool reiniciaNoShow;     // code emptied and layout reset on every show
    bool testa(const QString &codigo) const;
};
const QList<TPaginaBoleto> &PaginasBoleto();
// The slip page of a paying bank (and layout); nullptr for a bank without one.
const TPaginaBoleto *PaginaBoletoDoBanco(int banco, const QString &leiaute);
// The page whose edit, layout choice or clear button has that name.
const TPaginaBoleto *PaginaBoletoDoControle(const QString &nome);

struct TPaginaBarras {
    int banco;
    QString aba;
    QString radio, barra;
    QString blocos[4];
    QString vencimento, valor, pagamento;
    QString limpaBarra, limpaBlocos;
    bool valorDocumento;      // the amount also goes to VALOR_DOCUMENTO
    bool focoNoCodigoBarras;  // refusals focus the barcode or block 1; layout kept across shows
    QString led, rotuloLed;
};
const QList<TPaginaBarras> &PaginasBarras();
const TPaginaBarras *PaginaBarrasDoBanco(int banco);
const TPaginaBarras *PaginaBarrasDaAba(const QString &aba);

// Exactly that many characters, all digits.
bool SoDigitos(const QString &texto, int tamanho);
// The date in the free field of a collection barcode (from position 24 for segment 6, else 20);
// invalid when there is none.
QDate DataDoCampoLivre(const QString &codigo);
// The modulus of a collection barcode or typeable line by its value identifier (third digit).
inline int DigitoCodBarArrecadacao(const QString &codigo)
{
    const QChar c = codigo.size() >= 3 ? codigo.at(2) : QChar();
    return c == QLatin1Char('6') || c == QLatin1Char('7') ? 10 : 11;
}

}  // namespace modalidade
