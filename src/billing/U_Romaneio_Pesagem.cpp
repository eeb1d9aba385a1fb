// The truck weighing of a load list (search, link, net weight into an item) and
// the import of the boxes of every order from the weight files the scale or
// packing line writes, one per order.
#include "billing/U_Faturamento.h"
#include "billing/U_Romaneio_Detalhe.h"
#include "billing/U_Romaneio_SQL.h"
#include "db/Database.h"
#include "db/DatabaseError.h"
#include "framework/U_PesquisaGlobal5.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Fiscal.h"
#include "sys/Settings.h"
#include "vcl/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextStream>
#include <stdexcept>

namespace {

// One box of a weight file, as read and checked.
struct Caixa {
    // Keys are held as double because the field and parameter calls of the import read and write
    // them with AsFloat. The item stays 0 until the import has found it in the order.
    double pedido = 0;
    double item = 0;
    // Changes meaning on the way: leLinha leaves the product code of the file here, and the import
    // replaces it with the SEQUENCIAL_PRODUTO key before the box is kept.
    double produto = 0;
    QString lote, numeroCaixa;
    double peso = 0, pesoEmbalagem = 0, quantidade = 0;
    QDateTime producao;
};

// A line that cannot be taken; the text says why.
struct LinhaInvalida : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Turns the 1-based column of the layout into Qt's 0-based index: corta(linha, 8, 8) takes columns
// 8 to 15. A field of blanks comes back empty, which both number readers below refuse.
QString corta(const QString &linha, int inicio, int tamanho)
{
    return linha.mid(inicio - 1, tamanho).trimmed();
}

// Reads a number with a decimal comma: dots are dropped as thousands separators, then the comma
// becomes the point, so "1.234,5" gives 1234.5. The order matters, since the reverse would drop
// the decimal point too. A dot never counts as a decimal mark here: "12.345" gives 12345.
double numeroDoArquivo(const QString &texto, const char *campo)
{
    QString t = texto;
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || t.isEmpty())
        throw LinhaInvalida(QStringLiteral("%1 \"%2\" não é um número válido").arg(QString::fromUtf8(campo), texto).toStdString());
    return v;
}

// Takes the text as it stands, without removing separators. The base is 10, so "08" gives 8, while
// an empty text or "1,0" throws LinhaInvalida.
int inteiroDoArquivo(const QString &texto, const char *campo)
{
    bool ok = false;
    const int v = texto.toInt(&ok);
    if (!ok)
        throw LinhaInvalida(QStringLiteral("%1 \"%2\" não é um número inteiro").arg(QString::fromUtf8(campo), texto).toStdString());
    return v;
}

// The fixed positions of a line (1-based, each field trimmed).
Caixa leLinha(const QString &linha)
{
    // The last field, the minute, ends at column 75. The length is tested first because
    // QString::mid does not fail past the end of a line; it returns a shorter or empty text.
    if (linha.size() < 75)
        throw LinhaInvalida("a linha é curta demais para os campos do layout");
    Caixa c;
    c.pedido = numeroDoArquivo(corta(linha, 1, 6), "Pedido");
    // The box number comes in two pieces, columns 8 to 15 and 17 to 19. They stay text so that
    // leading zeros survive.
    const QString caixa1 = corta(linha, 8, 8), caixa2 = corta(linha, 17, 3);
    // Kept as text beside the number, because the lot below needs the digits as the file has them:
    // "0123", not 123.
    const QString produtoTexto = corta(linha, 29, 4);
    c.produto = numeroDoArquivo(produtoTexto, "Produto");
    const QString pesoTexto = corta(linha, 39, 8);
    c.peso = numeroDoArquivo(pesoTexto, "Peso");
    c.pesoEmbalagem = numeroDoArquivo(corta(linha, 48, 7), "Peso da embalagem");
    c.quantidade = numeroDoArquivo(corta(linha, 56, 3), "Quantidade");
    const QString ano = corta(linha, 63, 4), mes = corta(linha, 67, 2), dia = corta(linha, 69, 2);
    // An impossible date or time, such as 30 February or hour 24, does not throw in Qt; it gives
    // an invalid value, which the check below turns into a refusal.
    const QDate data(inteiroDoArquivo(ano, "Ano"), inteiroDoArquivo(mes, "Mês"), inteiroDoArquivo(dia, "Dia"));
    const QTime hora(inteiroDoArquivo(corta(linha, 72, 2), "Hora"), inteiroDoArquivo(corta(linha, 74, 2), "Minuto"), 0);
    if (!data.isValid() || !hora.isValid())
        throw LinhaInvalida("a data de produção não existe");
    c.producao = QDateTime(data, hora);
    // A box number of all zeros is replaced by one built from product and weight. Product 123 with
    // weight 12.345 gives "9", "0123" and the first six digits of "0012345", so 90123001234.
    // llround is needed because the product with 1000 may fall just under the whole number in
    // binary. The result has 11 characters, as many as the two pieces of a complete number from
    // the file.
    if (caixa1 == QLatin1String("00000000"))
        c.numeroCaixa = QStringLiteral("9") + QString::number(qint64(c.produto)).rightJustified(4, QLatin1Char('0'))
            + QString::number(qint64(std::llround(c.peso * 1000))).rightJustified(7, QLatin1Char('0')).left(6);
    else
        c.numeroCaixa = caixa1 + caixa2;
    // The lot repeats the weight without its fifth character, the place of the comma in
    // "0012,345", which gives 0012345. With box 90123001234, product "0123" and 5 March 2024, the
    // parts are 90123001234, 000000000, 0123, 0012345, 0, 24, 03 and 05, joined without
    // separators. Here c.produto is still the file's code, and the lot must be built before the
    // import replaces it.
    c.lote = c.numeroCaixa + QStringLiteral("000000000") + produtoTexto + pesoTexto.mid(0, 4) + pesoTexto.mid(5) + QStringLiteral("0") + ano.mid(2, 2)
        + mes + dia;
    return c;
}

}  // namespace

// A setting that is missing or only blanks falls back to the "pesos" folder under the
// application's data location. The path is only tidied as text here; whether the folder exists
// shows when the import resolves it.
QString TF_Faturamento_Detalhe_Romaneio::PastaArquivosPeso()
{
    QString pasta = sys::setting(QStringLiteral("romaneio/pasta_pesos")).toString().trimmed();
    if (pasta.isEmpty())
        pasta = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/pesos");
    return QDir::cleanPath(pasta);
}

// The record goes into edit before the search opens, so leaving the search without a choice keeps
// it in edit with the old weighing.
void TF_Faturamento_Detalhe_Romaneio::btn_pesagemClick(QObject *)
{
    TQuery *r = Romaneio();
    if (!EmEdicao(r))
        r->Edit();
    SetActiveControl(DBEdit13);
    // Weighings created from midnight three days ago up to midnight today.
    const QVariant v = F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT /*PRG #7918*/ P.PLACA \"Placa\", P.UF_PLACA \"UF\", P.ID_PESAGEM \"Pesagem\", P.DATA_TARA \"Data Pesagem Tara\",\n"
                       "       P.OBSERVACAO \"Observação\"\n"
                       "  FROM NOVRA_PEC.PESAGEM P\n"
                       " WHERE P.CODIGO_EMPRESA = %1 AND P.ID_CATEGORIA_PESAGEM IS NOT NULL AND NVL(P.TARA, 0) > 0 AND NVL(P.CANCELADO, 0) = 0\n"
                       "   AND P.DATA_CRIACAO BETWEEN TRUNC(SYSDATE) - 3 AND TRUNC(SYSDATE)\n"
                       " ORDER BY P.ID_PESAGEM DESC")
            .arg(EmpresaRomaneio(), 0, 'f', 0),
        3, 1, 3, pgWordSearch);
    if (v.isNull() || !v.isValid())
        return;
    r->FieldByName(QStringLiteral("ID_PESAGEM"))->SetValue(v);
    // Called directly so that a picked weighing passes the same check, and fills plate and state
    // the same way, as one typed into the field.
    DBEdit13Exit(DBEdit13);
}

void TF_Faturamento_Detalhe_Romaneio::DBEdit13Exit(QObject *)
{
    TQuery *r = Romaneio();
    TField *pesagem = r->FieldByName(QStringLiteral("ID_PESAGEM"));
    // Without a weighing the plate and state are typed by hand, so both controls open; the values
    // already in them stay.
    if (pesagem->IsNull()) {
        DBEdit1->setEnabled(true);
        cmbUF->setEnabled(true);
        return;
    }
    // ValidaPesagem answers with the refusal text, empty when the weighing can be used. On a
    // refusal the plate and state are left untouched and the focus goes back to the field, if it
    // can take it.
    const QString erro = ValidaPesagem(pesagem->AsFloat(), SequencialRomaneio());
    if (!erro.isEmpty()) {
        MessageBox(erro, Caption(), MB_OK | MB_ICONWARNING);
        if (DBEdit13->isEnabled() && DBEdit13->isVisible())
            SetActiveControl(DBEdit13);
        return;
    }
    auto q = NovaConsulta(QStringLiteral("SELECT PLACA, UF_PLACA FROM NOVRA_PEC.PESAGEM WHERE ID_PESAGEM = :id AND NVL(CANCELADO, 0) = 0"));
    q->ParamByName(QStringLiteral("id"))->SetAsFloat(pesagem->AsFloat());
    q->Open();
    if (q->IsEmpty()) {
        MessageBox(QStringLiteral("Id da Pesagem não localizado! Verifique as Pesagens efetuadas no Balanção!"), Caption(), MB_OK | MB_ICONWARNING);
        // Abort leaves by exception, so the lines below never read a row from the empty query.
        Abort();
    }
    if (!EmEdicao(r))
        r->Edit();
    r->FieldByName(QStringLiteral("PLACA_VEICULO"))->SetValue(q->Fields(0)->Value());
    r->FieldByName(QStringLiteral("UF_PLACA"))->SetValue(q->Fields(1)->Value());
    // What the weighing supplied is locked against typing; a plate or state it lacks stays open to
    // be filled in by hand.
    DBEdit1->setEnabled(r->FieldByName(QStringLiteral("PLACA_VEICULO"))->IsNull());
    cmbUF->setEnabled(r->FieldByName(QStringLiteral("UF_PLACA"))->AsString().isEmpty());
}

// Copies the net weight of the linked weighing into the current item only. The value stays in the
// item's edit buffer: nothing is posted here.
void TF_Faturamento_Detalhe_Romaneio::btnObterPesoClick(QObject *)
{
    if (!Q_Item_Pedido->Active() || Q_Item_Pedido->IsEmpty())
        return;
    TField *pesagem = Romaneio()->FieldByName(QStringLiteral("ID_PESAGEM"));
    if (pesagem->IsNull()) {
        MessageBox(QStringLiteral("Atenção: É necessário informar uma pesagem para poder obter o peso correspondente. Por favor verifique!"),
                   Caption(), MB_OK | MB_ICONERROR);
        SetActiveControl(DBEdit13);
        return;
    }
    const QVariant liquido =
        BuscaValor(QStringLiteral("NOVRA_PEC.PESAGEM"), QStringLiteral("PESO_LIQUIDO"), QStringLiteral("ID_PESAGEM"), QString(), pesagem->Value());
    // Tested before the item goes into edit, so a failed lookup leaves the item as it was.
    if (liquido.isNull()) {
        MessageBox(QStringLiteral("Atenção: A Pesagem informada não foi localizada. Por favor verifique!"), Caption(), MB_OK | MB_ICONERROR);
        SetActiveControl(DBEdit13);
        return;
    }
    if (!EmEdicao(Q_Item_Pedido))
        Q_Item_Pedido->Edit();
    Q_Item_Pedido->FieldByName(QStringLiteral("QUANTIDADE_PESO"))->SetValue(liquido);
    CalculaPesoBrutoItem();
}

// Works in three passes: find one file for each order in situation 'A', read and check every line,
// then write. A refusal in the first two passes stops the whole import while the database is still
// untouched.
void TF_Faturamento_Detalhe_Romaneio::b_ImportaPesosClick(QObject *)
{
    auto pedidos = NovaConsulta(QStringLiteral("SELECT SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, DATA_EMISSAO, CODIGO_CLIENTE FROM NOVRA_VEN.PEDIDO\n"
                                               " WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO AND SITUACAO = 'A' ORDER BY SEQUENCIAL_PEDIDO"));
    pedidos->ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(SequencialRomaneio());
    pedidos->Open();
    Label3->SetCaption(QStringLiteral("Buscando arquivos..."));
    const QString pasta = PastaArquivosPeso();
    // canonicalFilePath resolves links and returns an empty text when the folder does not exist;
    // in that case the check below refuses the first file.
    const QString pastaReal = QFileInfo(pasta).canonicalFilePath();
    struct Arquivo {
        double pedido;
        QString nome, caminho;
    };
    std::vector<Arquivo> arquivos;
    for (pedidos->First(); !pedidos->Eof(); pedidos->Next()) {
        const double pedido = pedidos->Fields(0)->AsFloat();
        // The name is the order number padded to six digits: order 1234 is read from 001234.EXP.
        const QString nome = QString::number(qint64(pedido)).rightJustified(6, QLatin1Char('0')) + QStringLiteral(".EXP");
        const QFileInfo info(pasta + QLatin1Char('/') + nome);
        // The file must be a plain file of the folder itself, not a link that leads
        // elsewhere.
        const bool dentro = !pastaReal.isEmpty() && info.exists() && info.isFile() && QFileInfo(info.canonicalFilePath()).absolutePath() == pastaReal;
        if (!dentro) {
            MessageBox(QStringLiteral("Arquivo: (") + nome + QStringLiteral(") para importação não Encontrado!!!"), Caption(),
                       MB_OK | MB_ICONWARNING);
            // This exit leaves its text on the label, while the later failures handled here clear
            // it.
            Label3->SetCaption(QStringLiteral("Erro na Busca de Arquivos..."));
            Abort();
        }
        // The resolved path is kept, so the file opened later is the one compared with the folder
        // here.
        arquivos.push_back({pedido, nome, info.canonicalFilePath()});
    }
    Label3->SetCaption(QStringLiteral("Importando dados do arquivo..."));
    // Every line of every file is read and checked before anything is written.
    std::vector<Caixa> caixas;
    auto produto = NovaConsulta(QStringLiteral("SELECT SEQUENCIAL_PRODUTO FROM NOVRA_VEN.PRODUTO WHERE CODIGO_PRODUTO = :c"));
    // An order may hold the same product in more than one item; the sort makes the choice stable,
    // and the boxes go to the item with the lowest key.
    auto item = NovaConsulta(QStringLiteral(
        "SELECT SEQUENCIAL_ITEM_PEDIDO FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :p AND SEQUENCIAL_PRODUTO = :s ORDER BY SEQUENCIAL_ITEM_PEDIDO"));
    for (const Arquivo &a : arquivos) {
        QFile f(a.caminho);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
            Label3->SetCaption(QString());
            throw Exception(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(a.nome, f.errorString()));
        }
        QTextStream in(&f);
        int numero = 0;
        while (!in.atEnd()) {
            const QString linha = in.readLine();
            // Counted before blank lines are skipped, so the number in the message matches the
            // line in the file: a bad line after one box and one blank line is reported as 3.
            ++numero;
            if (linha.trimmed().isEmpty())
                continue;
            // Only LinhaInvalida is caught below, to add the file and line to its text. Other
            // exceptions, such as those of the database, pass through.
            try {
                Caixa c = leLinha(linha);
                produto->Close();
                produto->ParamByName(QStringLiteral("c"))->SetAsFloat(c.produto);
                produto->Open();
                if (produto->IsEmpty())
                    throw LinhaInvalida(QStringLiteral("produto %1 não cadastrado").arg(qint64(c.produto)).toStdString());
                // From here on the box carries the key instead of the code; the item search just
                // below and the later insert both depend on it.
                c.produto = produto->Fields(0)->AsFloat();
                item->Close();
                item->ParamByName(QStringLiteral("p"))->SetAsFloat(c.pedido);
                item->ParamByName(QStringLiteral("s"))->SetAsFloat(c.produto);
                item->Open();
                if (item->IsEmpty())
                    throw LinhaInvalida(QStringLiteral("o pedido %1 não tem item do produto").arg(qint64(c.pedido)).toStdString());
                c.item = item->Fields(0)->AsFloat();
                caixas.push_back(c);
            } catch (const LinhaInvalida &e) {
                Label3->SetCaption(QString());
                MessageBox(
                    QStringLiteral("Arquivo: (%1) linha %2: %3. Nada foi importado.").arg(a.nome).arg(numero).arg(QString::fromStdString(e.what())),
                    Caption(), MB_OK | MB_ICONERROR);
                Abort();
            }
        }
    }
    Label3->SetCaption(QStringLiteral("Atualizando dados nos pedidos..."));
    try {
        // Boxes, shipped flags and package calls belong to one transaction. An error inside must
        // leave as an exception and not be swallowed here, or the work would go on half done.
        NumaTransacao(pedidos->database(), [&] {
            auto ins = NovaConsulta(QStringLiteral(
                "INSERT INTO NOVRA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, ID_LOTE, PESO, NUMERO_CAIXA, DATA_PRODUCAO,\n"
                "       SEQUENCIAL_PRODUTO, QUANTIDADE, DATA_MOVIMENTACAO, PESO_EMBALAGEM)\n"
                "VALUES (NOVRA_VEN.SQ_ITEM_PEDIDO_LOTE.NEXTVAL, :item, :lote, :peso, :caixa, :producao, :produto, :quantidade, :movimento, :embalagem)"));
            // Taken once, so all boxes of one import carry the same movement time.
            const QDateTime agora = QDateTime::currentDateTime();
            for (const Caixa &c : caixas) {
                ins->ParamByName(QStringLiteral("item"))->SetAsFloat(c.item);
                ins->ParamByName(QStringLiteral("lote"))->SetAsString(c.lote);
                ins->ParamByName(QStringLiteral("peso"))->SetAsFloat(c.peso);
                ins->ParamByName(QStringLiteral("caixa"))->SetAsString(c.numeroCaixa);
                ins->ParamByName(QStringLiteral("producao"))->SetAsDateTime(c.producao);
                ins->ParamByName(QStringLiteral("produto"))->SetAsFloat(c.produto);
                ins->ParamByName(QStringLiteral("quantidade"))->SetAsFloat(c.quantidade);
                ins->ParamByName(QStringLiteral("movimento"))->SetAsDateTime(agora);
                ins->ParamByName(QStringLiteral("embalagem"))->SetAsFloat(c.pesoEmbalagem);
                ins->ExecSQL();
            }
            auto itens = NovaConsulta(QStringLiteral("SELECT SEQUENCIAL_ITEM_PEDIDO FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :p"));
            auto expedido = NovaConsulta(QStringLiteral("UPDATE NOVRA_VEN.ITEM_PEDIDO SET EXPEDIDO = 1 WHERE SEQUENCIAL_ITEM_PEDIDO = :i"));
            auto atualiza = NovaConsulta(QStringLiteral("BEGIN NOVRA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO(:i); END;"));
            // Runs after all the inserts, so the package is called when the boxes are already in
            // place. It goes through every item of each order, including one that received no box.
            for (const Arquivo &a : arquivos) {
                itens->Close();
                itens->ParamByName(QStringLiteral("p"))->SetAsFloat(a.pedido);
                itens->Open();
                for (itens->First(); !itens->Eof(); itens->Next()) {
                    expedido->ParamByName(QStringLiteral("i"))->SetAsFloat(itens->Fields(0)->AsFloat());
                    expedido->ExecSQL();
                    atualiza->ParamByName(QStringLiteral("i"))->SetAsFloat(itens->Fields(0)->AsFloat());
                    atualiza->ExecSQL();
                }
            }
        });
    } catch (...) {
        // Clears the progress text and passes the error on, so the items are not reopened after a
        // failed write.
        Label3->SetCaption(QString());
        throw;
    }
    Label3->SetCaption(QString());
    // The import wrote through its own queries, so the item list is opened again to show the
    // result.
    AbreItens();
}
