/*
 * Turns the current row of a dataset into JSON object text, driven by lists that pair a column
 * with a member name and a conversion. MontaObjetoJSON walks such a list, reads the columns and
 * hands the converted values to TObjetoJSON, which stores them as finished JSON text until Texto
 * joins them. The lists are built on first use and only read afterwards. Nothing here moves the
 * dataset's cursor, so the caller must place it on the wanted row first. The TFMXUtils text
 * functions stand apart from this path and work on their argument alone.
 */
#include "Classes/GBBoleto/UDeDadosParaJSON.h"

#include "db/DataSet.h"
#include "db/DatabaseError.h"
#include "db/Field.h"
#include "sys/FormatSettings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

namespace {

TListaCamposJSON montaListaBoleto()
{
    struct Membro {
        const char *membro;
        const char *coluna;
    };
    // The order of the rows is the order of the members in the JSON text. Where both names are
    // equal, as for SacadoCelular, the dataset is still searched for a column of that name.
    static const Membro membros[] = {
        {"TituloLocalPagamento", "LOCAL_PAGAMENTO"},
        {"CedenteContaNumero", "CONTA_CORRENTE_DEFAULT"},
        {"CedenteContaNumeroDV", "DIGITO_CONTA_CORRENTE_DEFAULT"},
        {"CedenteConvenioNumero", "ID_ESPECIE_COBRANCA"},
        {"CedenteContaCodigoBanco", "CODIGO_BANCO"},
        {"SacadoCPFCNPJ", "CNPJ_CLIENTE"},
        {"SacadoEmail", "EMAIL_FINANCEIRO"},
        {"SacadoEnderecoNumero", "ENDERECO_NUMERO_PLUGBOLETO"},
        {"SacadoEnderecoBairro", "BAIRRO"},
        {"SacadoEnderecoCep", "CEP"},
        {"SacadoEnderecoCidade", "CIDADE"},
        {"SacadoEnderecoComplemento", "COMPLEMENTO_CEDENTE"},
        {"SacadoEnderecoLogradouro", "ENDERECO"},
        {"SacadoEnderecoPais", "SacadoEnderecoPais"},
        {"SacadoEnderecoUf", "UF"},
        {"SacadoNome", "NOME_CLIENTE"},
        {"SacadoTelefone", "SacadoTelefone"},
        {"SacadoCelular", "SacadoCelular"},
        {"TituloDataEmissao", "DATA_EMISSAO"},
        {"TituloDataVencimento", "DATA_VENCIMENTO"},
        {"TituloNossoNumero", "NUMERO_TITULO_BANCO"},
        {"TituloNumeroDocumento", "NUMERO_TITULO"},
        {"TituloValor", "VALOR"},
        {"TituloAceite", "ACEITE_COBRANCA"},
        {"TituloDocEspecie", "TituloDocEspecie"},
        {"TituloCodDesconto", ""},
        {"TituloDataDesconto", "DATA_DESCONTO"},
        {"TituloValorDescontoTaxa", "DESCONTO"},
        {"TituloCodDesconto2", ""},
        {"TituloDataDesconto2", ""},
        {"TituloValorDescontoTaxa2", ""},
        {"TituloCodigoJuros", ""},
        {"TituloDataJuros", ""},
        {"TituloValorJuros", ""},
        {"TituloCodigoMulta", "TituloCodigoMulta"},
        {"TituloDataMulta", "TituloDataMulta"},
        {"TituloValorMultaTaxa", "MULTA"},
        {"TituloCodProtesto", "TituloCodProtesto"},
        {"TituloPrazoProtesto", "DIAS_PROTESTO"},
        {"TituloCodBaixaDevolucao", ""},
        {"TituloPrazoBaixa", ""},
        {"TituloSacadorAvalista", ""},
        {"TituloSacadorAvalistaEndereco", ""},
        {"TituloSacadorAvalistaCidade", ""},
        {"TituloSacadorAvalistaCEP", ""},
        {"TituloSacadorAvalistaUF", ""},
        {"TituloInscricaoSacadorAvalista", ""},
        {"TituloEmissaoBoleto", ""},
        {"TituloCategoria", ""},
        {"TituloPostagemBoleto", ""},
        {"TituloCodEmissaoBloqueto", ""},
        {"TituloOutrosAcrescimos", ""},
        {"TituloInformacoesAdicionais", ""},
        {"TituloInstrucoes", ""},
        {"TituloParcela", ""},
        {"TituloVariacaoCarteira", ""},
        {"TituloCodigoReferencia", ""},
        {"TituloTipoCobranca", ""},
    };
    TListaCamposJSON lista;
    for (const Membro &m : membros) {
        const QString membro = QString::fromLatin1(m.membro);
        // Only TituloValor gets the money conversion. The date members are listed as strings too,
        // so they carry the field's own text and do not pass through dataJSON.
        lista.emplace_back(QString::fromLatin1(m.coluna), membro == QLatin1String("TituloValor") ? tpMoney : tpString, membro);
    }
    return lista;
}

bool textoEmBranco(const TField *f) { return f->IsNull() || f->AsString().trimmed().isEmpty(); }

// A null or blank field gives JSON null rather than an empty string. With the time, the two bodies
// differ only in the mark before the milliseconds: 5 March 2024 14:07:09.045 is
// "05-03-2024T14:07:09.045" for a slip and "05-03-2024T14:07:09:045" for a print request.
QJsonValue dataJSON(const TField *f, bool comHora, TCorpoJSON corpo)
{
    if (textoEmBranco(f))
        return QJsonValue(QJsonValue::Null);
    const QDateTime d = f->AsDateTime();
    if (!comHora)
        return d.toString(QStringLiteral("dd-MM-yyyy"));
    return d.toString(corpo == TCorpoJSON::Boleto ? QStringLiteral("dd-MM-yyyyThh:mm:ss.zzz") : QStringLiteral("dd-MM-yyyyThh:mm:ss:zzz"));
}

}  // namespace

const TListaCamposJSON &ListaCamposBoleto()
{
    // Initialised on the first call, so the returned reference stays valid for later callers.
    static const TListaCamposJSON lista = montaListaBoleto();
    return lista;
}

const TListaCamposJSON &ListaCamposImpressao()
{
    static const TListaCamposJSON lista{TDeDadosParaJSON(QStringLiteral("TIPO_IMPRESSAO_PLUGBOLETO"), tpInteger, QStringLiteral("TipoImpressao"))};
    return lista;
}

QByteArray TextoJSON(const QJsonValue &valor)
{
    // Qt writes a value only inside a document: wrap it in an array and take the brackets off.
    const QByteArray t = QJsonDocument(QJsonArray{valor}).toJson(QJsonDocument::Compact);
    // Compact form puts nothing but one bracket at each end, so dropping the first and last byte
    // is exact; the indented form would leave line breaks and spaces behind.
    return t.mid(1, t.size() - 2);
}

// The value is serialised at once. Names are not checked for duplicates: adding one twice writes
// it twice.
void TObjetoJSON::Adiciona(const QString &nome, const QJsonValue &valor) { m_membros.append({nome, TextoJSON(valor)}); }

QByteArray TObjetoJSON::Texto() const
{
    QByteArray t = "{";
    for (qsizetype i = 0; i < m_membros.size(); ++i) {
        if (i)
            t += ',';
        // The name still needs its quotes and escapes, while the stored value is already JSON and
        // would be escaped twice if it went through TextoJSON again.
        t += TextoJSON(m_membros[i].first) + ':' + m_membros[i].second;
    }
    return t + '}';
}

// Every list entry is handled on its own, and a missing column is no error: the member gets a
// default of its type. Some combinations of type, field and body add no member, so the object can
// hold fewer members than the list.
TObjetoJSON MontaObjetoJSON(TDataSet *dataSet, const TListaCamposJSON &lista, TCorpoJSON corpo)
{
    TObjetoJSON o;
    for (const TDeDadosParaJSON &m : lista) {
        // Null covers three cases treated alike below: no column name, no dataset, and a column
        // the dataset does not have.
        const TField *f = m.NomeColunaDataSet.isEmpty() || !dataSet ? nullptr : dataSet->FindField(m.NomeColunaDataSet);
        const bool boleto = corpo == TCorpoJSON::Boleto;
        if (!f) {
            switch (m.TipoDoCampoJSON) {
            case tpString:
                o.Adiciona(m.NomeColunaAPI, QString());
                break;
            case tpBoolean:
                o.Adiciona(m.NomeColunaAPI, false);
                break;
            case tpDate:
            case tpDateTime:
                o.Adiciona(m.NomeColunaAPI, QJsonValue(QJsonValue::Null));
                break;
            case tpNumeric:
            case tpInteger:
                o.Adiciona(m.NomeColunaAPI, 0);
                break;
            case tpMoney:
                // The default is the number 0, although a value found in the row is sent as text;
                // a print request leaves the member out.
                if (boleto)
                    o.Adiciona(m.NomeColunaAPI, 0);
                break;
            }
            continue;
        }
        const bool flutuante = f->DataType() == TFieldType::Float, inteiro = f->DataType() == TFieldType::Integer;
        switch (m.TipoDoCampoJSON) {
        case tpString: {
            QString texto = f->AsString();
            // Slip bodies lose only the capital A with acute: "ÁGUA" becomes "AGUA", while "água"
            // and other accented letters stay as they are.
            if (boleto)
                texto.replace(QChar(0x00C1), QLatin1Char('A'));
            o.Adiciona(m.NomeColunaAPI, texto);
            break;
        }
        case tpNumeric:
            // A floating-point field goes into a slip as a JSON string and into a print request as
            // a JSON number. A field that is neither Float nor Integer adds no member.
            if (flutuante)
                o.Adiciona(m.NomeColunaAPI, boleto ? QJsonValue(f->AsString()) : QJsonValue(f->AsFloat()));
            else if (inteiro)
                o.Adiciona(m.NomeColunaAPI, f->AsInteger());
            break;
        case tpInteger:
            o.Adiciona(m.NomeColunaAPI, f->AsInteger());
            break;
        case tpBoolean:
            o.Adiciona(m.NomeColunaAPI, f->AsBoolean());
            break;
        case tpDate:
            o.Adiciona(m.NomeColunaAPI, dataJSON(f, false, corpo));
            break;
        case tpDateTime:
            o.Adiciona(m.NomeColunaAPI, dataJSON(f, true, corpo));
            break;
        case tpMoney:
            // Written as a string with grouping and two decimals, and only from a Float field in a
            // slip.
            if (boleto && flutuante)
                o.Adiciona(m.NomeColunaAPI, FormatFloat(QStringLiteral("#,##0.00"), f->AsFloat()));
            break;
        }
    }
    return o;
}

// Each UTF-16 unit yields exactly one character, so the result is as long as the input. A
// combining mark that stands alone in the input becomes "?" itself.
QString TFMXUtils::RemoveAcento(const QString &AInputString)
{
    QString saida;
    saida.reserve(AInputString.size());
    for (const QChar c : AInputString) {
        if (c.unicode() < 0x80) {
            saida += c;
            continue;
        }
        // The letter without its marks (á, ç, ñ ...); what does not reduce to ASCII is "?".
        const QString base = QString(c).normalized(QString::NormalizationForm_KD);
        // Decomposition gives "ç" as "c" plus a cedilla mark, which passes. The ligature "ﬁ" gives
        // "f" and "i"; the second is a letter, not a mark, so the loop rejects it and "?" is
        // written.
        bool simples = !base.isEmpty() && base.at(0).unicode() < 0x80;
        for (qsizetype i = 1; simples && i < base.size(); ++i)
            simples = base.at(i).category() == QChar::Mark_NonSpacing;
        saida += simples ? base.at(0) : QLatin1Char('?');
    }
    return saida;
}

QString TFMXUtils::HexToString(const QString &H)
{
    QString caracteres;
    // Stops before an unpaired last digit, which is ignored without an error.
    for (qsizetype i = 0; i + 1 < H.size(); i += 2) {
        bool ok = false;
        const int codigo = H.mid(i, 2).toInt(&ok, 16);
        if (!ok)
            throw Exception(QStringLiteral("'%1' não é um valor hexadecimal válido").arg(H.mid(i, 2)));
        caracteres += QChar(codigo);
    }
    // For "00e7" the pairs give characters 0 and 0xE7; skipping the first leaves "ç".
    return caracteres.mid(1, 100);
}

QString TFMXUtils::ReplaceHexToString(const QString &H)
{
    QString texto = H;
    // Each pass replaces one escape everywhere and so shortens the text: the loop ends.
    for (qsizetype p = texto.indexOf(QLatin1String("\\u")); p >= 0; p = texto.indexOf(QLatin1String("\\u"))) {
        // Near the end of the text this returns fewer than four characters, which the pattern then
        // refuses.
        const QString digitos = texto.mid(p + 2, 4);
        static const QRegularExpression hexadecimal(QStringLiteral("^[0-9A-Fa-f]{4}$"));
        // Checked here because HexToString accepts shorter input: "00e" would decode as the pair
        // "00" alone, which is then dropped, and the escape would vanish silently.
        if (!hexadecimal.match(digitos).hasMatch())
            throw Exception(QStringLiteral("'%1' não é um valor hexadecimal válido").arg(digitos));
        texto.replace(texto.mid(p, 6), HexToString(digitos));
    }
    return texto;
}
