#pragma once
// The members of the JSON objects the slip-registration client sends, each fed by a column of the
// caller's titles dataset: the 58 members of one slip and the one member of a print request, in
// member order, with how each column's value is converted. The lists are made once and never
// change. Objects are written in member order (the service's documents list them so), as UTF-8.
#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>
#include <vector>

class TDataSet;

enum TJSONTipoCampo { tpString, tpNumeric, tpInteger, tpBoolean, tpDate, tpDateTime, tpMoney };

class TDeDadosParaJSON {
public:
    TDeDadosParaJSON(const QString &nomeColunaDataSet, TJSONTipoCampo tipo, const QString &nomeColunaAPI)
        : NomeColunaDataSet(nomeColunaDataSet), TipoDoCampoJSON(tipo), NomeColunaAPI(nomeColunaAPI)
    {
    }
    QString NomeColunaDataSet;  // empty: no column feeds the member
    TJSONTipoCampo TipoDoCampoJSON;
    QString NomeColunaAPI;
};

using TListaCamposJSON = std::vector<TDeDadosParaJSON>;
const TListaCamposJSON &ListaCamposBoleto();
const TListaCamposJSON &ListaCamposImpressao();

// A JSON object that keeps its members in the order they were added.
class TObjetoJSON {
public:
    void Adiciona(const QString &nome, const QJsonValue &valor);
    // A member whose value is given as JSON text.
    void AdicionaTexto(const QString &nome, const QByteArray &json) { m_membros.append({nome, json}); }
    int Quantidade() const { return int(m_membros.size()); }
    QByteArray Texto() const;  // compact UTF-8; non-ASCII characters as themselves

private:
    QList<QPair<QString, QByteArray>> m_membros;
};
// The compact JSON text of one value (a string with its escapes).
QByteArray TextoJSON(const QJsonValue &valor);

enum class TCorpoJSON { Boleto, Impressao };
// The members of the list for the dataset's current row.
TObjetoJSON MontaObjetoJSON(TDataSet *dataSet, const TListaCamposJSON &lista, TCorpoJSON corpo);

class TFMXUtils {
public:
    // Accented Latin letters become their plain letters; what has no plain form becomes "?".
    static QString RemoveAcento(const QString &AInputString);
    // Every \uXXXX escape of a JSON text replaced by HexToString of its four digits; a "\u"
    // without four hexadecimal digits raises the conversion error.
    static QString ReplaceHexToString(const QString &H);
    // Pairs of hexadecimal digits as characters 0 to 255, the first one dropped, at most 100
    // kept: for an escape's four digits, the character of the last two.
    static QString HexToString(const QString &H);
};
