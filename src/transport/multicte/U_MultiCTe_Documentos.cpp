// The CT-e and MDF-e the TMS issued for the load, fetched during "Resolve" and stored with the
// orders and the load list, and "Visualizar"/"Imprimir" of their PDFs (several CT-e merged into
// one file).
#include "transport/multicte/U_MultiCTe.h"

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "sys/TempFiles.h"
#include "transport/tms/ICTe.h"
#include "transport/tms/IMDFe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <vector>

using namespace multicte;

namespace multicte {

// Condenses the tax authority's situation of a CT-e into the letter stored in CTE_SITUACAO. An
// unspecified situation gives an empty text, which the caller stores as null. The two annulments
// differ: AnuladoGerencialmente counts as cancelled (C), while Anulado goes with the rejected ones
// (R).
QString LetraSituacaoCTe(const tms::cte::CTe4 &cte)
{
    using S = tms::cte::SituacaoCTeSefaz;
    if (!cte.SituacaoCTeSefaz_Specified())
        return QString();
    switch (cte.SituacaoCTeSefaz()) {
    case S::Autorizada: return QStringLiteral("A");
    case S::Cancelada:
    case S::Inutilizada:
    case S::AnuladoGerencialmente: return QStringLiteral("C");
    case S::Denegada: return QStringLiteral("G");
    case S::Rejeitada:
    case S::Anulado: return QStringLiteral("R");
    // Situations that still wait for a further step are stored together as P.
    case S::Pendente:
    case S::EmCancelamento:
    case S::EmInutilizacao:
    case S::AguardandoAssinatura:
    case S::AguardandoAssinaturaCancelamento:
    case S::AguardandoAssinaturaInutilizacao:
    case S::AguardandoEmissaoEmail:
    case S::AguardandoNFSe:
    case S::ContingenciaFSDA: return QStringLiteral("P");
    case S::Enviada: return QStringLiteral("T");
    case S::EmDigitacao: return QStringLiteral("I");
    }
    // Reached only by a value outside the enumerators listed above; it is stored as null, like an
    // unspecified one.
    return QString();
}

// The MDF-e counterpart, with letters of its own: a rejected MDF-e shares D with one being typed,
// where a CT-e has R and I. A sent one is P here, not T, and a closed one (Encerrado) keeps the A
// of an authorised one.
QString LetraSituacaoMDFe(const tms::mdfe::MDFe2 &mdfe)
{
    using S = tms::mdfe::StatusMDFe;
    if (!mdfe.StatusMDFe_Specified())
        return QString();
    switch (mdfe.StatusMDFe()) {
    case S::Todos:
    case S::Pendente:
    case S::Enviado:
    case S::EmEncerramento:
    case S::EmCancelamento:
    case S::EmitidoContingencia:
    case S::AguardandoCompraValePedagio:
    case S::EventoInclusaoMotoristaEnviado: return QStringLiteral("P");
    case S::EmDigitacao:
    case S::Rejeicao: return QStringLiteral("D");
    case S::Autorizado:
    case S::Encerrado: return QStringLiteral("A");
    case S::Cancelado: return QStringLiteral("C");
    }
    return QString();
}

}  // namespace multicte

namespace {

// The date part of a document's emission as the TMS wrote it (null when it wrote none).
QVariant dataEmissao(const QString &texto, const QString &documento)
{
    // Blank text is a missing date and gives null, while text that cannot be read is an error that
    // names the document.
    if (texto.trimmed().isEmpty())
        return QVariant();
    const QDateTime d = LeDataHoraTMS(texto);
    if (!d.isValid())
        throw Exception(QStringLiteral("Data de emissão inválida no %1 retornado pelo TMS: %2.").arg(documento, texto.trimmed()));
    // The time is dropped: an emission on 5 March at 14:30 is stored as 5 March at 00:00.
    return QDateTime(d.date(), QTime(0, 0));
}

QVariant textoOuNulo(const QString &t) { return t.isEmpty() ? QVariant() : QVariant(t); }

// Binds a date parameter. Null has a branch of its own because converting an empty variant would
// give an invalid QDateTime rather than a database null.
void ligaData(TQuery *q, const char *nome, const QVariant &data)
{
    if (data.isNull())
        q->ParamByName(QString::fromLatin1(nome))->SetValue(QVariant());
    else
        q->ParamByName(QString::fromLatin1(nome))->SetAsDateTime(data.toDateTime());
}

// Decodes the PDF from base64 and binds it as a blob. Text that decodes to nothing is stored as
// null, which GravaPDFTemporario later treats as a document without a file.
void ligaPDF(TQuery *q, const QString &base64)
{
    const QByteArray pdf = QByteArray::fromBase64(base64.toLatin1());
    if (pdf.isEmpty())
        q->ParamByName(QStringLiteral("PDF"))->SetValue(QVariant());
    else
        q->ParamByName(QStringLiteral("PDF"))->SetAsBlob(pdf);
}

// A document's number or series; one the TMS left out is none.
QVariant inteiro(bool informado, int valor) { return informado ? QVariant(valor) : QVariant(); }

}  // namespace

// Every page of the load's CT-e or MDF-e ("CTEs", "MDFes"), each answer judged and logged and its
// documents written in one transaction, until every document the TMS counts is read or a page
// comes back empty (a page holds as many as the load list has notes); the workspace is read
// again whatever happened.
template <class Busca, class Grava>
static void lePaginas(TF_MultiCTe *f, OperacaoTMS operacao, const QString &documentos, Busca busca, Grava grava)
{
    f->exibirLog(QStringLiteral("Iniciando Busca de ") + documentos + QStringLiteral(" por Carga."), TF_MultiCTe::corPasso());
    f->exibirLog(QStringLiteral(" "), TF_MultiCTe::corPasso());
    const int protocolo = f->Q_Romaneio->FieldByName(QStringLiteral("PROTOCOLO_INTEGRACAO"))->AsInteger();
    // At least 1, so that a load list without notes still asks for pages that can hold a document.
    const int limite = std::max(1, f->Q_NotasFiscais->rowCount());
    const QString identificador = NomeOperacao(operacao) + QStringLiteral(": Romaneio(") + f->TextoRomaneio() + QStringLiteral(") Protocolo Integracao (")
                                  + QString::number(protocolo) + QStringLiteral(")");
    try {
        int inicio = 0;
        for (bool primeira = true;; primeira = false) {
            const auto r = busca(protocolo, inicio, limite);
            // An absent answer is refused here, before it is dereferenced below.
            if (!r)
                throw Exception(QStringLiteral("O serviço do TMS não respondeu."));
            f->ConfereRetorno(operacao, f->TextoRomaneio(), identificador, identificador, LeRetorno(*r));
            // The success message is logged with the first page only, however many pages follow.
            if (primeira) {
                f->exibirLog(QStringLiteral("Busca de ") + documentos + QStringLiteral(" por Carga realizada com sucesso!"), TF_MultiCTe::corSucesso());
                f->exibirLog(QStringLiteral(" "), TF_MultiCTe::corPasso());
            }
            const auto *pagina = r->Objeto();
            // An answer without a page becomes an empty list, so grava is still called and the
            // loop ends below.
            const auto itens = pagina ? pagina->Itens() : decltype(pagina->Itens())();
            grava(itens);
            // Advances by what was received, not by the limit. With a limit of 10 and 23 documents
            // the start goes 0, 10, 20 and the loop ends at 23.
            inicio += int(itens.size());
            // The empty test must come first: a null page always gives an empty list, so
            // NumeroTotalDeRegistro is not reached through a null pointer. It also ends the loop
            // when the count promises more than the pages bring.
            if (itens.isEmpty() || inicio >= pagina->NumeroTotalDeRegistro())
                break;
        }
    } catch (...) {
        // Pages before the failing one are already committed, so the workspace is read again to
        // show them before the error goes on.
        f->B_LocalizaClick(f->B_Localiza);
        throw;
    }
    f->B_LocalizaClick(f->B_Localiza);
}

// Fetches the load's CT-e page by page and updates the order rows that enviaNota stored. Each page
// has its own transaction, so a failure in a later page leaves the earlier ones written.
void TF_MultiCTe::BuscaCTesCarga()
{
    lePaginas(
        this, OperacaoTMS::BuscarCTesPorCarga, QStringLiteral("CTEs"),
        [&](int protocolo, int inicio, int limite) {
            return ChamaServico(tsCTe, &tms::cte::GetICTe, [&](tms::cte::ICTe &s) {
                return s.BuscarCTesPorCarga(protocolo, tms::cte::TipoDocumentoRetorno::Todos, inicio, limite);
            });
        },
        [&](const QList<tms::cte::CTe4 *> &ctes) {
            // Every value read before the first write: a bad one leaves the page unwritten.
            std::vector<const tms::cte::CTe4 *> gravar;
            std::vector<QVariant> datas;
            for (const tms::cte::CTe4 *c : ctes) {
                // The update finds its row by the order's protocol, so a CT-e without one has no
                // row to go to. It is logged and skipped, and the rest of the page is still
                // written.
                if (c->ProtocolosDePedidos().isEmpty()) {
                    exibirLog(QStringLiteral("O CTe de chave ") + c->Chave() + QStringLiteral(" não informa o pedido a que pertence e não foi gravado."),
                              corPasso());
                    continue;
                }
                // Both vectors grow together, after the skip above, so datas[i] belongs to
                // gravar[i].
                gravar.push_back(c);
                datas.push_back(dataEmissao(c->DataEmissao(), QStringLiteral("CTe")));
            }
            // The list of datasets is empty because the rows are written by direct UPDATE
            // statements and not through a dataset.
            gravaEmTransacao(
                [&] {
                    for (size_t i = 0; i < gravar.size(); ++i) {
                        const tms::cte::CTe4 &c = *gravar[i];
                        auto q = NovaConsulta(QStringLiteral(
                            "UPDATE NOVRA_VEN.ITEM_MULTICTE SET CTE_NUMERO = :NUMERO, CTE_SERIE = :SERIE, CTE_CHAVE_ACESSO = :CHAVE,\n"
                            "       CTE_DATA_EMISSAO = :DATA_EMISSAO, CTE_SITUACAO = :SITUACAO, CTE_XML = :XML, CTE_PDF = :PDF\n"
                            " WHERE PROTOCOLO_INTEGRACAO = :PROTOCOLO_PEDIDO"));
                        // A number or series the TMS did not specify is written as null, replacing
                        // any value from an earlier fetch.
                        q->ParamByName(QStringLiteral("NUMERO"))->SetValue(inteiro(c.Numero_Specified(), c.Numero()));
                        q->ParamByName(QStringLiteral("SERIE"))->SetValue(inteiro(c.Serie_Specified(), c.Serie()));
                        q->ParamByName(QStringLiteral("CHAVE"))->SetValue(textoOuNulo(c.Chave()));
                        ligaData(q.get(), "DATA_EMISSAO", datas[i]);
                        q->ParamByName(QStringLiteral("SITUACAO"))->SetValue(textoOuNulo(LetraSituacaoCTe(c)));
                        if (c.XML().isEmpty())
                            q->ParamByName(QStringLiteral("XML"))->SetValue(QVariant());
                        else
                            q->ParamByName(QStringLiteral("XML"))->SetAsString(c.XML());
                        ligaPDF(q.get(), c.PDF());
                        // Compared with PROTOCOLO_INTEGRACAO of ITEM_MULTICTE, where enviaNota
                        // saved the order protocol returned by AdicionarCarga. If no row holds
                        // that protocol, the statement changes nothing.
                        q->ParamByName(QStringLiteral("PROTOCOLO_PEDIDO"))->SetAsInteger(c.ProtocolosDePedidos().first());
                        q->ExecSQL();
                    }
                },
                {});
        });
}

// Fetches the load's MDF-e and stores its data on the load's own row. It shares the paging of
// lePaginas with the CT-e.
void TF_MultiCTe::BuscaMDFesCarga()
{
    lePaginas(
        this, OperacaoTMS::BuscarMDFesPorCarga, QStringLiteral("MDFes"),
        [&](int protocolo, int inicio, int limite) {
            return ChamaServico(tsMDFe, &tms::mdfe::GetIMDFe, [&](tms::mdfe::IMDFe &s) {
                // Asks for the PDF alone, since the update below stores no XML for an MDF-e.
                return s.BuscarMDFesPorCarga(protocolo, tms::mdfe::TipoDocumentoRetorno::PDF, inicio, limite);
            });
        },
        [&](const QList<tms::mdfe::MDFe2 *> &mdfes) {
            // Each MDF-e overwrites the load's row: the last one stays.
            if (mdfes.isEmpty())
                return;
            const tms::mdfe::MDFe2 &m = *mdfes.last();
            // Converted before the transaction, so that an invalid date stops the command with the
            // row unwritten.
            const QVariant data = dataEmissao(m.DataEmissao(), QStringLiteral("MDFe"));
            gravaEmTransacao(
                [&] {
                    // The condition leaves cancelled loads untouched. NVL is needed because a null
                    // situation compared with 'C' is neither true nor false in SQL, and a load
                    // that never had a cancellation would then be missed.
                    auto q = NovaConsulta(QStringLiteral(
                        "UPDATE NOVRA_VEN.ROMANEIO_MULTICTE SET MDFE_NUMERO = :NUMERO, MDFE_SERIE = :SERIE, MDFE_CHAVE_ACESSO = :CHAVE,\n"
                        "       MDFE_DATA_EMISSAO = :DATA_EMISSAO, MDFE_SITUACAO = :SITUACAO, MDFE_PDF = :PDF\n"
                        " WHERE PROTOCOLO_INTEGRACAO = :PROTOCOLO AND NVL(SITUACAO_CANCELAMENTO, 'X') <> 'C'"));
                    q->ParamByName(QStringLiteral("NUMERO"))->SetValue(inteiro(m.Numero_Specified(), m.Numero()));
                    q->ParamByName(QStringLiteral("SERIE"))->SetValue(inteiro(m.Serie_Specified(), m.Serie()));
                    q->ParamByName(QStringLiteral("CHAVE"))->SetValue(textoOuNulo(m.Chave()));
                    ligaData(q.get(), "DATA_EMISSAO", data);
                    q->ParamByName(QStringLiteral("SITUACAO"))->SetValue(textoOuNulo(LetraSituacaoMDFe(m)));
                    ligaPDF(q.get(), m.PDF());
                    q->ParamByName(QStringLiteral("PROTOCOLO"))->SetValue(Q_Romaneio->FieldByName(QStringLiteral("PROTOCOLO_INTEGRACAO"))->Value());
                    q->ExecSQL();
                },
                {});
        });
}

// Returns the folder for this form's PDF files, made on first use and kept for later calls. It is
// made again if it was removed from disk in the meantime.
QString TF_MultiCTe::PastaPDFs()
{
    if (!m_pastaPDFs || !m_pastaPDFs->isValid() || !QDir(m_pastaPDFs->path()).exists()) {
        // Qt replaces the XXXXXX with random characters, giving each folder its own name.
        // QTemporaryDir deletes the folder with its content when the object goes, so the files
        // last no longer than m_pastaPDFs.
        m_pastaPDFs = std::make_unique<QTemporaryDir>(sys::privateTempDir() + QStringLiteral("/multicte-XXXXXX"));
        if (!m_pastaPDFs->isValid())
            throw Exception(QStringLiteral("Não foi possível criar a pasta dos arquivos PDF: %1").arg(m_pastaPDFs->errorString()));
    }
    return m_pastaPDFs->path();
}

// Writes one stored PDF to the temporary folder and returns its path. An empty path means there is
// no such row or no PDF in it, which the caller can pass over; a content that is not a PDF or a
// failed write throws. The id is an order row for a CT-e and the load's row for an MDF-e.
QString TF_MultiCTe::GravaPDFTemporario(int id, DocumentoPDF documento)
{
    auto q = NovaConsulta(documento == dpCTe
                              ? QStringLiteral("SELECT IM.CTE_PDF ARQUIVO, 'CTe_' || IM.CTE_NUMERO NOME_ARQUIVO FROM NOVRA_VEN.ITEM_MULTICTE IM "
                                               "WHERE IM.ID_ITEM_MULTICTE = :ID_DOCUMENTO")
                              : QStringLiteral("SELECT RM.MDFE_PDF ARQUIVO, 'MDFe_' || RM.MDFE_NUMERO NOME_ARQUIVO FROM NOVRA_VEN.ROMANEIO_MULTICTE RM "
                                               "WHERE RM.ID_ROMANEIO_MULTICTE = :ID_DOCUMENTO"));
    q->ParamByName(QStringLiteral("ID_DOCUMENTO"))->SetAsInteger(id);
    q->Open();
    if (q->IsEmpty())
        return QString();
    try {
        const QByteArray pdf = q->FieldByName(QStringLiteral("ARQUIVO"))->Value().toByteArray();
        // A document fetched without its PDF has no file to write.
        if (pdf.isEmpty())
            return QString();
        // Only a PDF is written: anything else would reach the viewer or the printer as one.
        if (!pdf.startsWith("%PDF-"))
            throw Exception(QStringLiteral("o documento armazenado não é um arquivo PDF."));
        // The name comes from the query: CT-e number 152 becomes CTe_152.PDF. Writing it again
        // replaces the earlier file.
        const QString caminho = PastaPDFs() + QLatin1Char('/') + q->FieldByName(QStringLiteral("NOME_ARQUIVO"))->AsString().trimmed() + QStringLiteral(".PDF");
        QFile f(caminho);
        // QFile buffers its writes, so a full disk may show only at the flush. A short write and a
        // failed flush therefore count as errors, like a failed open.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(pdf) != pdf.size() || !f.flush())
            throw Exception(f.errorString());
        return caminho;
    } catch (const std::exception &e) {
        throw Exception(QStringLiteral("Falha ao gravar o arquivo PDF. ") + QString::fromUtf8(e.what()));
    }
}

// Collects the PDF files of the chosen documents, merges them into one and opens or prints the
// result. For CT-e the marked rows of the grid decide; the MDF-e belongs to the load, so no
// selection is needed. It reports failures by throwing, and documentoPDF logs them.
void TF_MultiCTe::GeraPDFDocumentos(AcaoPDF acao, DocumentoPDF documento)
{
    QStringList arquivos;
    if (documento == dpCTe) {
        if (QuantidadeSelecionados() == 0)
            throw Exception(QStringLiteral("Não foi selecionado nenhum CTe para está operação. Por favor selecione ao menos um CTe"));
        const int sel = Q_NotasFiscais->FieldByName(QStringLiteral("SEL"))->Index();
        const int numero = Q_NotasFiscais->FieldByName(QStringLiteral("CTE_NUMERO"))->Index();
        const int item = Q_NotasFiscais->FieldByName(QStringLiteral("ID_ITEM_MULTICTE"))->Index();
        // Goes through the rows of the grid's view and not of the dataset, so the files are merged
        // in the view's order. ViewRowRecord translates each view row into the record that
        // rowValue expects.
        for (int r = 0; r < cxGridNotasFiscaisView->ViewRowCount(); ++r) {
            const int registro = cxGridNotasFiscaisView->ViewRowRecord(r);
            // A marked row counts only if it has a CT-e number: an empty number converts to 0 and
            // is skipped without a message.
            if (Q_NotasFiscais->rowValue(registro, sel).toInt() != 1 || !(Q_NotasFiscais->rowValue(registro, numero).toDouble() > 0))
                continue;
            const QString caminho = GravaPDFTemporario(Q_NotasFiscais->rowValue(registro, item).toInt(), dpCTe);
            if (!caminho.isEmpty())
                arquivos << caminho;
            else  // the others are still viewed or printed
                exibirLog(QStringLiteral("O CTe %1 não possui PDF armazenado e não foi incluído.").arg(Q_NotasFiscais->rowValue(registro, numero).toString()),
                          corErro());
        }
    } else if (!Q_Romaneio->IsEmpty() && !Q_Romaneio->FieldByName(QStringLiteral("ID_ROMANEIO_MULTICTE"))->IsNull()) {
        // The row's id is passed, not the protocol, because the PDF is looked up by
        // ID_ROMANEIO_MULTICTE.
        const QString caminho = GravaPDFTemporario(Q_Romaneio->FieldByName(QStringLiteral("ID_ROMANEIO_MULTICTE"))->AsInteger(), dpMDFe);
        if (!caminho.isEmpty())
            arquivos << caminho;
    }
    // Reached when no marked row had a CT-e number, when no PDF was stored, or when the load has
    // no MDF-e row.
    if (arquivos.isEmpty())
        throw Exception(QStringLiteral("Nenhum arquivo pdf foi gerado."));
    // Called for a single file as well, so viewing and printing work on Merge.pdf in every case.
    const QString mesclado = MesclaPDFs(arquivos, QStringLiteral("Merge.pdf"));
    if (mesclado.isEmpty())
        throw Exception(QStringLiteral("Nenhum arquivo pdf foi gerado."));
    // Set before the file is opened or printed, so the member names the merged file even if that
    // step fails.
    m_mesclado = mesclado;
    if (acao == apVisualizar)
        AbreArquivo(mesclado);
    else
        ImprimeArquivo(mesclado);
}

// Common frame of the four buttons: runs the action and turns an exception into red lines in the
// log, headed by the button's own text. Exceptions derived from std::exception end here and do not
// reach the click handler.
void TF_MultiCTe::documentoPDF(AcaoPDF acao, DocumentoPDF documento, const QString &erro)
{
    try {
        // Lives inside the try block, so the normal cursor is back before the error is logged.
        const TWaitCursor espera;
        GeraPDFDocumentos(acao, documento);
    } catch (const std::exception &e) {
        exibirLog(QStringLiteral(" "), corPasso());
        exibirLog(erro + QStringLiteral(" (\r\n") + QString::fromUtf8(e.what()) + QStringLiteral("\r\n)"), corErro());
    }
}

void TF_MultiCTe::btnVisualizaCTeClick(QObject *)
{
    // The enabled state is tested here as well, so a direct call of the handler respects it; the
    // other three handlers do the same.
    if (btnVisualizaCTe->isEnabled())
        documentoPDF(apVisualizar, dpCTe, QStringLiteral("Erro ao Visualizar CTe."));
}

void TF_MultiCTe::btnImprimeCTeClick(QObject *)
{
    if (btnImprimeCTe->isEnabled())
        documentoPDF(apImprimir, dpCTe, QStringLiteral("Erro ao Imprimir CTe."));
}

void TF_MultiCTe::btnVisualizaMDFeClick(QObject *)
{
    // Depends on the load's MDF-e and not on the marks in the grid, unlike the CT-e buttons.
    if (btnVisualizaMDFe->isEnabled())
        documentoPDF(apVisualizar, dpMDFe, QStringLiteral("Erro ao Visualizar MDFe."));
}

void TF_MultiCTe::btnImprimeMDFeClick(QObject *)
{
    if (btnImprimeMDFe->isEnabled())
        documentoPDF(apImprimir, dpMDFe, QStringLiteral("Erro ao Imprimir MDFe."));
}
