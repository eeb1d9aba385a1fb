/*
 * Imports a warehouse's fixed-width text file for a load list, undoes such an import and reports
 * its state. ImportaArquivoRemessa gets the column layout from camposLayout and cuts the file into
 * Linha records in memory. It then opens a transaction, stores the raw text on the ROMANEIO row,
 * sends each line to valida and to a staging table, and validates the totals per product and
 * order. InconsistenciasRemessa then decides whether the final package procedure runs. The stored
 * text doubles as the state that RemessaImportada tests, so a file with inconsistencies counts as
 * imported too.
 */
#include "billing/U_Romaneio_Remessa.h"

#include "db/DatabaseError.h"
#include "framework/UnidadeTrabalho.h"
#include "module/DataModule_Library.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

#include <QFile>
#include <QStringList>
#include <map>
#include <vector>

namespace {

// One column of the fixed-width layout. The member order matters, because camposLayout fills it by
// position from the three selected columns. inicio counts from 1, not 0.
struct Campo {
    QString nome;
    int inicio = 1;
    int tamanho = 0;
};

// One line of the file after cutting. A member keeps its default when the layout has no field of
// that name, so a layout without an order field leaves pedido at 0.
struct Linha {
    int numero = 0;
    int caracteres = 0;
    double pedido = 0;
    QString produto;
    double quantidade = 0;
    double peso = 0;
    QString barras, unidade, carga, linhaEntrega, pedidoTexto;
};

// Follows the load list to its warehouse, the warehouse's layout and that layout's fields. These
// are inner joins, so a load list without a warehouse gives an empty result just as a warehouse
// without a layout does, and the caller handles both with one check.
std::vector<Campo> camposLayout(double romaneio)
{
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG# 4405*/ C.NOME, C.POSICAO_INICIAL, C.TAMANHO FROM NOVRA_VEN.ROMANEIO R\n"
                                         "  JOIN NOVRA_VEN.ARMAZEM_EXPORTACAO A ON A.ID_ARMAZEM_EXPORTACAO = R.ID_ARMAZEM_EXPORTACAO\n"
                                         "  JOIN NOVRA_VEN.LAYOUT_IMP_REGISTRO LR ON LR.ID_LAYOUT_IMP = A.ID_LAYOUT_INTEGRACAO_RET_FAT\n"
                                         "  JOIN NOVRA_VEN.LAYOUT_IMP_CAMPO C ON C.ID_LAYOUT_IMP_REGISTRO = LR.ID_LAYOUT_IMP_REGISTRO\n"
                                         " WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO ORDER BY C.POSICAO_INICIAL"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(romaneio);
    q->Open();
    std::vector<Campo> campos;
    // Names are trimmed and upper-cased here because the import compares them with upper-case
    // literals.
    for (; !q->Eof(); q->Next())
        campos.push_back({q->Fields(0)->AsString().trimmed().toUpper(), q->Fields(1)->AsInteger(), q->Fields(2)->AsInteger()});
    return campos;
}

// A number as the file writes it (decimal point "."); ok is false when the text is not one.
double numero(const QString &texto, bool *ok)
{
    return texto.trimmed().toDouble(ok);
}

// Runs the package's validation in one of two modes. With totais 0 it describes a single file line
// and the expedido and nota amounts are 0; with totais 1 it describes a product and order group,
// and the line number, character count and single amounts are 0. geral is 1 on the last group.
void valida(double romaneio, const QVariant &pedido, int caracteres, const QVariant &produto, double quantidade, double peso,
            const QString &barras, int linha, double qtdExpedido, double pesoExpedido, double qtdNota, double pesoNota, int totais, int geral)
{
    auto q = NovaConsulta(QStringLiteral("BEGIN /*PRG# 4405*/ novra_ven.pkg_romaneio.valida_arquivo_remessa(:p_sequencial_romaneio, "
                                         ":p_sequencial_pedido, :p_quantidade_caracteres, :p_codigo_produto, :p_quantidade, :p_peso, "
                                         ":p_codigo_barras, :p_linha, :p_quantidade_expedido, :p_quantidade_peso, :p_quantidade_nota, "
                                         ":p_peso_nota, :p_valida_totais, :p_valida_total_geral); END;"));
    q->ParamByName(QStringLiteral("p_sequencial_romaneio"))->SetAsFloat(romaneio);
    q->ParamByName(QStringLiteral("p_sequencial_pedido"))->SetValue(pedido);
    q->ParamByName(QStringLiteral("p_quantidade_caracteres"))->SetAsInteger(caracteres);
    q->ParamByName(QStringLiteral("p_codigo_produto"))->SetValue(produto);
    q->ParamByName(QStringLiteral("p_quantidade"))->SetAsFloat(quantidade);
    q->ParamByName(QStringLiteral("p_peso"))->SetAsFloat(peso);
    q->ParamByName(QStringLiteral("p_codigo_barras"))->SetAsString(barras);
    q->ParamByName(QStringLiteral("p_linha"))->SetAsInteger(linha);
    q->ParamByName(QStringLiteral("p_quantidade_expedido"))->SetAsFloat(qtdExpedido);
    q->ParamByName(QStringLiteral("p_quantidade_peso"))->SetAsFloat(pesoExpedido);
    q->ParamByName(QStringLiteral("p_quantidade_nota"))->SetAsFloat(qtdNota);
    q->ParamByName(QStringLiteral("p_peso_nota"))->SetAsFloat(pesoNota);
    q->ParamByName(QStringLiteral("p_valida_totais"))->SetAsInteger(totais);
    q->ParamByName(QStringLiteral("p_valida_total_geral"))->SetAsInteger(geral);
    q->ExecSQL();
}

}  // namespace

// True once ROMANEIO holds a file text, whether or not that import had inconsistencies. A load
// list that does not exist gives false.
bool RemessaImportada(double romaneio)
{
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG# 4405*/ CASE WHEN ARQUIVO_IMPORTADO IS NULL THEN 0 ELSE 1 END FROM NOVRA_VEN.ROMANEIO\n"
                                         " WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(romaneio);
    q->Open();
    return !q->IsEmpty() && q->Fields(0)->AsInteger() == 1;
}

// Counts rows of TIPO 'O', leaving other types out. COUNT(*) returns one row even when nothing
// matches, so no test for an empty result is needed.
int InconsistenciasRemessa(double romaneio)
{
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG# 4405*/ COUNT(*) FROM NOVRA_VEN.ROMANEIO_DIVERGENCIA\n"
                                         " WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND TIPO = 'O'"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(romaneio);
    q->Open();
    return q->Fields(0)->AsInteger();
}

// The COMMIT is inside the block, so this cannot be part of a larger transaction: other pending
// changes of the same session would be committed with it.
void DesfazImportacaoRemessa(double romaneio)
{
    auto q = NovaConsulta(QStringLiteral("BEGIN /*PRG# 4405*/ novra_ven.pkg_romaneio.desfazer_importacao_remessa(:SEQUENCIAL_ROMANEIO); COMMIT; END;"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(romaneio);
    q->ExecSQL();
}

bool ImportaArquivoRemessa(double romaneio, const std::function<QString()> &pedeArquivo, const QString &titulo)
{
    const std::vector<Campo> campos = camposLayout(romaneio);
    if (campos.empty()) {
        MessageBox(QStringLiteral("É necessário Configurar o Layout Arquivo Retorno Recepção Física no Cadastro do Armazém ! "), titulo,
                   MB_OK | MB_ICONERROR);
        return false;
    }
    const QString caminho = pedeArquivo();
    // No file chosen ends the import here, before the database has been changed.
    if (caminho.isEmpty())
        return false;
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw EDatabaseError(QStringLiteral("Não foi possível abrir o arquivo ") + caminho + QStringLiteral("."));
    const QByteArray conteudo = arquivo.readAll();
    // Latin-1 turns each byte into exactly one character, so layout positions and the character
    // count are the same as byte positions in the file.
    const QString texto = QString::fromLatin1(conteudo);

    // Every line is read and checked before anything is written: a bad line refuses the whole file.
    const bool temQuantidade = std::any_of(campos.begin(), campos.end(), [](const Campo &c) { return c.nome == QLatin1String("QUANTIDADE"); });
    std::vector<Linha> linhas;
    const QStringList brutas = texto.split(QLatin1Char('\n'));
    for (int i = 0; i < brutas.size(); ++i) {
        QString bruta = brutas[i];
        // Files with CRLF line ends keep the CR after the split. It is removed so that it neither
        // counts in caracteres nor ends up in the last field.
        if (bruta.endsWith(QLatin1Char('\r')))
            bruta.chop(1);
        // A final line break leaves one empty piece: "a\nb\n" splits into "a", "b" and "". That
        // piece alone is skipped. An empty line elsewhere is still parsed, and is refused if the
        // layout has an order or product field.
        if (i == brutas.size() - 1 && bruta.isEmpty())
            break;
        Linha l;
        l.numero = i + 1;
        l.caracteres = int(bruta.size());
        // Without a QUANTIDADE field each line stands for one unit, so three lines of the same
        // product and order add up to 3.
        l.quantidade = temQuantidade ? 0 : 1;
        for (const Campo &c : campos) {
            // A field starting at 11 with length 5 is mid(10, 5), the characters 11 to 15. A line
            // that ends before the start gives an empty text, which is not a number.
            const QString v = bruta.mid(c.inicio - 1, c.tamanho).trimmed();
            bool ok = true;
            if (c.nome == QLatin1String("SEQUENCIAL_PEDIDO")) {
                l.pedido = numero(v, &ok);
                l.pedidoTexto = v;
                if (!ok) {
                    MessageBox(QStringLiteral("Linha %1 do arquivo: o pedido \"%2\" não é um número. Nenhuma linha foi importada.").arg(l.numero).arg(v),
                               titulo, MB_OK | MB_ICONERROR);
                    return false;
                }
            } else if (c.nome == QLatin1String("CODIGO_PRODUTO")) {
                const double p = numero(v, &ok);
                if (!ok) {
                    MessageBox(QStringLiteral("Linha %1 do arquivo: o produto \"%2\" não é um número. Nenhuma linha foi importada.").arg(l.numero).arg(v),
                               titulo, MB_OK | MB_ICONERROR);
                    return false;
                }
                // "000123" and "123" both become "123", so they fall into the same group in the
                // totals below.
                l.produto = QString::number(qint64(p));  // leading zeros dropped
            } else if (c.nome == QLatin1String("QUANTIDADE")) {
                l.quantidade = numero(v, &ok);
                // Unlike the order and product codes, a quantity that is blank or unreadable does
                // not refuse the file; it counts as 0. The weight follows the same rule.
                if (!ok)
                    l.quantidade = 0;
            } else if (c.nome == QLatin1String("PESO")) {
                l.peso = numero(v, &ok);
                if (!ok)
                    l.peso = 0;
            } else if (c.nome == QLatin1String("CODIGO_BARRA")) {
                l.barras = v;
            } else if (c.nome == QLatin1String("UNIDADE")) {
                l.unidade = v;
            } else if (c.nome == QLatin1String("CARGA")) {
                l.carga = v;
            } else if (c.nome == QLatin1String("LINHA_ENTREGA")) {
                l.linhaEntrega = v;
            }
        }
        linhas.push_back(l);
    }

    UnidadeTrabalho transacao(DataModule_Library->Database1, QStringLiteral("IMPORTA_REMESSA"));
    // Setting ARQUIVO_IMPORTADO is what makes RemessaImportada return true. The update also locks
    // the load list's row until the transaction ends.
    auto guarda = NovaConsulta(QStringLiteral("UPDATE /*PRG# 4405*/ NOVRA_VEN.ROMANEIO SET ARQUIVO_IMPORTADO = :ARQUIVO WHERE SEQUENCIAL_ROMANEIO = :R"));
    guarda->ParamByName(QStringLiteral("ARQUIVO"))->SetAsString(texto);
    guarda->ParamByName(QStringLiteral("R"))->SetAsFloat(romaneio);
    guarda->ExecSQL();
    auto insere = NovaConsulta(QStringLiteral(
        "INSERT /*PRG# 4405*/ INTO NOVRA_VEN.TEMP_REMESSA_ARMAZENAGEM (CODIGO_PRODUTO, QUANTIDADE, UNIDADE, PESO, CODIGO_BARRAS, CARGA,\n"
        "       SEQUENCIAL_PEDIDO, LINHA_ENTREGA)\n"
        "VALUES (:CODIGO_PRODUTO, :QUANTIDADE, :UNIDADE, :PESO, :CODIGO_BARRAS, :CARGA, :SEQUENCIAL_PEDIDO, :LINHA_ENTREGA)"));
    struct Total {
        double quantidade = 0, peso = 0;
    };
    // Both maps are filled in the line loop and read after it, because a product's total is
    // complete only when the last line has been added.
    std::map<std::pair<QString, QString>, Total> grupos;  // (product, order)
    std::map<QString, Total> produtos;
    for (const Linha &l : linhas) {
        valida(romaneio, l.pedido, l.caracteres, l.produto, l.quantidade, l.peso, l.barras, l.numero, 0, 0, 0, 0, 0, 0);
        insere->ParamByName(QStringLiteral("CODIGO_PRODUTO"))->SetAsString(l.produto);
        insere->ParamByName(QStringLiteral("QUANTIDADE"))->SetAsFloat(l.quantidade);
        insere->ParamByName(QStringLiteral("UNIDADE"))->SetAsString(l.unidade);
        insere->ParamByName(QStringLiteral("PESO"))->SetAsFloat(l.peso);
        insere->ParamByName(QStringLiteral("CODIGO_BARRAS"))->SetAsString(l.barras);
        insere->ParamByName(QStringLiteral("CARGA"))->SetAsString(l.carga);
        insere->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsString(l.pedidoTexto);
        insere->ParamByName(QStringLiteral("LINHA_ENTREGA"))->SetAsString(l.linhaEntrega);
        insere->ExecSQL();
        Total &g = grupos[{l.produto, l.pedidoTexto}];
        g.quantidade += l.quantidade;
        g.peso += l.peso;
        Total &p = produtos[l.produto];
        p.quantidade += l.quantidade;
        p.peso += l.peso;
    }
    size_t n = 0;
    for (const auto &[chave, total] : grupos) {
        ++n;
        const Total &p = produtos[chave.first];
        // The group's own totals go in as expedido and the product's totals over its orders as
        // nota. If product 100 has 3 in order 5 and 4 in order 7, the calls carry 3 and 7, then 4
        // and 7. The second is the last group, so it alone has the final flag at 1.
        valida(romaneio, chave.second.toDouble(), 0, chave.first, 0, 0, QStringLiteral(" "), 0, total.quantidade, total.peso, p.quantidade, p.peso, 1,
               n == grupos.size() ? 1 : 0);
    }
    // Must come after the validation calls, so that the count includes what they recorded.
    const bool inconsistente = InconsistenciasRemessa(romaneio) > 0;
    if (inconsistente) {
        MessageBox(QStringLiteral("O Arquivo possui inconsistências. Por favor, verifique! "), titulo, MB_OK | MB_ICONINFORMATION);
    } else {
        auto importa = NovaConsulta(QStringLiteral("BEGIN /*PRG# 4405*/ novra_ven.pkg_romaneio.importacao_remessa(:SEQUENCIAL_ROMANEIO); END;"));
        importa->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(romaneio);
        importa->ExecSQL();
    }
    // Confirmed in both cases: with inconsistencies the file text and staged lines are kept too,
    // and just importacao_remessa is left out.
    transacao.confirma();
    if (!inconsistente)
        MessageBox(QStringLiteral("Arquivo Importado com Sucesso! "), titulo, MB_OK | MB_ICONINFORMATION);
    return true;
}
