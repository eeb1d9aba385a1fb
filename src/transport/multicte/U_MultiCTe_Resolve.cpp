// "Resolve" of the multi-CT-e workspace: each NF-e of the load still to integrate uploaded to the
// TMS and its token bound to its order, then the load's CT-e and MDF-e fetched (while a
// cancellation is under way its outcome is asked instead); then the returned CT-e imported
// (U_MultiCTe_Importacao.cpp).
#include "transport/multicte/U_MultiCTe.h"

#include "db/DatabaseError.h"
#include "module/U_NOVRA.h"
#include "transport/tms/INFe.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <vector>

using namespace multicte;

namespace multicte {

// Gives the XML back as UTF-16 little-endian bytes with no byte order mark. A byte array is first
// decoded by the encoding its declaration names, while another kind of value is taken as text
// already decoded. For example "<" (U+003C) becomes 3C 00 and "ç" (U+00E7) becomes E7 00, whatever
// the encoding of the stored file.
QByteArray TextoParaStreamBody(const QVariant &arquivo)
{
    QString texto;
    if (arquivo.typeId() == QMetaType::QByteArray) {
        const QByteArray bytes = arquivo.toByteArray();
        // The declaration sits in the first line; without one an XML file is UTF-8.
        static const QRegularExpression declaracao(QStringLiteral("^\\s*<\\?xml[^>]*encoding\\s*=\\s*[\"']([A-Za-z0-9._-]+)[\"']"));
        // Latin-1 turns each byte into one character, so the declaration can be searched before
        // the real encoding is known. No match leaves the capture empty, which selects UTF-8
        // below.
        const QString codificacao = declaracao.match(QString::fromLatin1(bytes.left(200))).captured(1);
        const QByteArray nome = codificacao.isEmpty() ? QByteArrayLiteral("UTF-8") : codificacao.toLatin1();
        QStringDecoder decodificador(nome.constData());
        if (!decodificador.isValid())
            throw Exception(QStringLiteral("Codificação do arquivo XML da NFe não reconhecida: %1.").arg(codificacao));
        texto = decodificador(bytes);
        // Bytes that do not fit the encoding do not make the decoder throw; it only remembers
        // them, so this test has to follow the conversion.
        if (decodificador.hasError())
            throw Exception(QStringLiteral("O arquivo XML da NFe não está na codificação que declara (%1).")
                                .arg(codificacao.isEmpty() ? QStringLiteral("UTF-8") : codificacao));
    } else {
        texto = arquivo.toString();
    }
    QByteArray corpo;
    corpo.reserve(texto.size() * 2);
    // Low byte first, written out by hand so that the order does not depend on the machine. A
    // character beyond U+FFFF is two QChars and so takes four bytes.
    for (const QChar c : texto) {
        corpo.append(char(c.unicode() & 0xFF));
        corpo.append(char(c.unicode() >> 8));
    }
    return corpo;
}

}  // namespace multicte

namespace {

// Goes through double: a fraction is cut off and a null gives "0".
QString numeroTexto(const QVariant &v) { return QString::number(qint64(v.toDouble())); }

}  // namespace

// Uploads the note's XML and hands the caller the token that IntegraTokenNFe then binds. INTEGRADO
// is not touched here, so a note whose binding fails is uploaded again on the next run. A missing
// XML or an absent answer throws before anything is stored.
std::unique_ptr<tms::nfe::TokenNF2> TF_MultiCTe::EnviaXMLNFe(const QVariant &pedido, const QVariant &idNota)
{
    auto nota = NovaConsulta(QStringLiteral("SELECT NF.ARQUIVO_NFE, NF.NUMERO_DOCUMENTO FROM NOVRA_NFE.NOTA_FISCAL NF WHERE NF.ID_NOTA_FISCAL = :ID_NOTA_FISCAL"));
    nota->ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetValue(idNota);
    nota->Open();
    const QString numero = nota->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString();
    TField *arquivo = nota->FieldByName(QStringLiteral("ARQUIVO_NFE"));
    if (nota->IsEmpty() || arquivo->IsNull() || arquivo->AsString().isEmpty())
        throw Exception(QStringLiteral("Não encontrado o Arquivo XML para a NFe: ") + numero);
    const QByteArray corpo = TextoParaStreamBody(arquivo->Value());

    const auto r = ChamaServico(tsNFe, &tms::nfe::GetINFe, [&](tms::nfe::INFe &s) { return s.EnviarArquivoXMLNFe(corpo); });
    if (!r)
        throw Exception(QStringLiteral("O serviço de NF-e não respondeu."));
    const RetornoTMS retorno = LeRetorno(*r);
    auto token = std::make_unique<tms::nfe::TokenNF2>();
    token->setToken(r->Objeto());
    token->setTipoNotaFiscalIntegrada(tms::nfe::TipoNotaFiscalIntegrada::Faturamento);
    // A file the TMS already holds answers 500 with the token it gave it first: nothing is logged
    // or stored, the token is bound as it is.
    if (retorno.codigo == 500)
        return token;
    const QString identificador = QStringLiteral("EnviarArquivoXMLNFe: Romaneio(") + TextoRomaneio() + QStringLiteral(") Nota Fiscal(") + numero + QStringLiteral(")");
    // Comes before the success message and the write, so that an exception from the check leaves
    // the order's row as it was.
    ConfereRetorno(OperacaoTMS::EnviarArquivoXMLNFe, numeroTexto(idNota), identificador, identificador, retorno);
    exibirLog(QStringLiteral("Envio do XML da NFe: ") + numero + QStringLiteral(" realizado com sucesso!"), corSucesso());
    gravaEmTransacao(
        [&] {
            abreItemMultiCTe(pedido);
            // Leaves the lambda only: with no row for the order the token is not stored, but it
            // still goes back to the caller, and IntegraTokenNFe creates the row.
            if (Q_ItemMultiCTe->IsEmpty())
                return;
            Q_ItemMultiCTe->Edit();
            Q_ItemMultiCTe->FieldByName(QStringLiteral("TOKEN_NF"))->SetAsString(token->Token());
            Q_ItemMultiCTe->Post();
        },
        {Q_ItemMultiCTe});
    return token;
}

// Binds an uploaded token to the load and order protocols at the TMS, then sets INTEGRADO to 1 on
// the order's row. That flag is what keeps btnResolveNFeClick from sending the note again, so it
// is written only after the answer has been checked.
void TF_MultiCTe::IntegraTokenNFe(const tms::nfe::Protocolos4 &protocolos, const tms::nfe::TokenNF2 &token, const QVariant &pedido)
{
    // The request list takes a non-const pointer. It points at the caller's token, which stays the
    // caller's and must live until the call returns.
    auto *item = const_cast<tms::nfe::TokenNF2 *>(&token);
    const auto r = ChamaServico(tsNFe, &tms::nfe::GetINFe, [&](tms::nfe::INFe &s) { return s.IntegrarNotasFiscais(&protocolos, {item}); });
    if (!r)
        throw Exception(QStringLiteral("O serviço de NF-e não respondeu."));
    const QString identificador = QStringLiteral("IntegrarNotasFiscais: Romaneio(") + TextoRomaneio() + QStringLiteral(") Pedido(") + numeroTexto(pedido)
                                  + QStringLiteral(") Protocolo Integracao (") + QString::number(protocolos.protocoloIntegracaoPedido()) + QStringLiteral(")");
    ConfereRetorno(OperacaoTMS::IntegrarNotasFiscais, numeroTexto(pedido), identificador, identificador, LeRetorno(*r));
    exibirLog(QStringLiteral("Token NFe integrado com sucesso!"), corSucesso());
    gravaEmTransacao(
        [&] {
            abreItemMultiCTe(pedido);
            // The order's key is set only on a new row; an existing one, such as the row that
            // received TOKEN_NF, is edited in place.
            if (Q_ItemMultiCTe->IsEmpty()) {
                Q_ItemMultiCTe->Append();
                Q_ItemMultiCTe->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetValue(pedido);
            } else {
                Q_ItemMultiCTe->Edit();
            }
            Q_ItemMultiCTe->FieldByName(QStringLiteral("INTEGRADO"))->SetAsInteger(1);
            Q_ItemMultiCTe->Post();
        },
        {Q_ItemMultiCTe});
}

// Runs the whole command in two stages. The first talks to the TMS inside a try block, where the
// first failing note ends the loop and skips both fetches; notes bound before it keep their
// INTEGRADO flag, so another click resumes with the rest. The second imports the returned CT-e and
// is reached even when the first stage logged an error.
void TF_MultiCTe::btnResolveNFeClick(QObject *)
{
    if (!btnResolveNFe->isEnabled())
        return;
    const int protocolo = Q_Romaneio->FieldByName(QStringLiteral("PROTOCOLO_INTEGRACAO"))->AsInteger();
    const bool emCancelamento = Q_Romaneio->FieldByName(QStringLiteral("SITUACAO_CANCELAMENTO"))->AsString() == QLatin1String("E");
    ExecutaComando(
        [&] {
            const TWaitCursor espera;
            try {
                if (emCancelamento) {
                    ConsultaCancelamentoCarga(protocolo);
                } else {
                    Q_NotasFiscais->Close();
                    Q_NotasFiscais->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(FSequencialRomaneio);
                    Q_NotasFiscais->Open();
                    // The notes to integrate, read before the first call: the calls reload the lists.
                    struct Nota {
                        QVariant pedido, idNota;
                        int protocoloCarga = 0, protocoloPedido = 0;
                    };
                    std::vector<Nota> notas;
                    // Positions are looked up once, since rowValue reads a row by column index and
                    // the loop can then scan without moving the dataset's cursor.
                    auto coluna = [&](const char *nome) { return Q_NotasFiscais->FieldByName(QString::fromLatin1(nome))->Index(); };
                    const int situacao = coluna("SITUACAO"), integrado = coluna("INTEGRADO"), pedido = coluna("SEQUENCIAL_PEDIDO"),
                              id = coluna("ID_NOTA_FISCAL"), carga = coluna("PROTOCOLO_INTEGRACAO_CARGA"), ordem = coluna("PROTOCOLO_INTEGRACAO");
                    for (int r = 0; r < Q_NotasFiscais->rowCount(); ++r) {
                        const QString s = Q_NotasFiscais->rowValue(r, situacao).toString();
                        // A null INTEGRADO converts to 0, so an order not yet flagged is taken.
                        // For example A with null is taken, T with 1 is skipped, and a situation
                        // other than A or T is skipped whatever its flag.
                        if ((s == QLatin1String("A") || s == QLatin1String("T")) && Q_NotasFiscais->rowValue(r, integrado).toInt() == 0)
                            notas.push_back(Nota{Q_NotasFiscais->rowValue(r, pedido), Q_NotasFiscais->rowValue(r, id),
                                                 Q_NotasFiscais->rowValue(r, carga).toInt(), Q_NotasFiscais->rowValue(r, ordem).toInt()});
                    }
                    for (const Nota &n : notas) {
                        // Each note is uploaded and bound before the next one starts. The token is
                        // owned by this iteration, which outlasts the call that uses its address.
                        const auto token = EnviaXMLNFe(n.pedido, n.idNota);
                        tms::nfe::Protocolos4 protocolos;
                        protocolos.setprotocoloIntegracaoCarga(n.protocoloCarga);
                        protocolos.setprotocoloIntegracaoPedido(n.protocoloPedido);
                        IntegraTokenNFe(protocolos, *token, n.pedido);
                    }
                    BuscaCTesCarga();
                    BuscaMDFesCarga();
                }
            } catch (const std::exception &e) {
                // The error is logged and not thrown again, so control goes on to the import
                // below.
                exibirLog(QStringLiteral(" "), corPasso());
                exibirLog(QStringLiteral("Erro ao resolver a Carga. (\r\n") + QString::fromUtf8(e.what()) + QStringLiteral("\r\n)"), corErro());
            }
            Q_NotasFiscais->First();
            // Outside the try block on purpose of order: CT-e stored by an earlier run are
            // imported even if the TMS failed now, and keys already registered are skipped there.
            ImportaCTesRetornados();
        },
        protocolo);
}
