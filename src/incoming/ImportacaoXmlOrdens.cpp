// The import form's related documents of a CT-e: at the save, each transported document becomes a
// NOTA_ENTRADA_DOCUMENTOS row of the new invoice, pointing at the company's own note, at a
// producer's note on file, or keeping what the document informs.
#include "db/Field.h"
#include "db/Query.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "module/U_NOVRA.h"

#include <QMap>

namespace {

QString texto(TDataSet *ds, const char *nome) { return ds->FieldByName(QString::fromLatin1(nome))->AsString().trimmed(); }

// The row's columns by name; only the names written here reach the statement.
void insere(const QMap<QString, QVariant> &colunas)
{
    QStringList nomes, marcas;
    for (auto it = colunas.cbegin(); it != colunas.cend(); ++it) {
        nomes << it.key();
        marcas << QLatin1Char(':') + it.key();
    }
    auto q = NovaConsulta(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_ENTRADA_DOCUMENTOS (") + nomes.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                          + marcas.join(QStringLiteral(", ")) + QStringLiteral(")"));
    for (auto it = colunas.cbegin(); it != colunas.cend(); ++it)
        q->ParamByName(it.key())->SetValue(it.value());
    q->ExecSQL();
}

}  // namespace

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::GravaDocumentosRelacionados(double sequencialNota)
{
    TDataSet *c = q_CategoriaEntrada;
    TField *relacionar = c->Active() && !c->IsEmpty() ? c->FindField(QStringLiteral("RELACIONAR_DOCUMENTOS")) : nullptr;
    if (!relacionar || relacionar->AsInteger() != 1)
        return;
    TDataSet *d = RxMemoryDocRelacionados;
    if (!d->Active())
        return;
    for (d->First(); !d->Eof(); d->Next()) {
        QMap<QString, QVariant> linha;
        linha.insert(QStringLiteral("ID_NOTA_ENTRADA_DOCUMENTOS"), ProximoSequencial(QStringLiteral("novra_mat.sq_nota_entrada_documentos")));
        linha.insert(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), sequencialNota);
        const QString chave = texto(d, "chaveacesso");
        const QString modelo = texto(d, "Mod");
        if (!chave.isEmpty()) {
            TQuery *q = Q_BuscaNfe;  // the firm's note of the key, as the load read it
            q->Close();
            q->ParamByName(QStringLiteral("chave_acesso"))->SetAsString(chave);
            q->ParamByName(QStringLiteral("codigo_empresa"))->SetAsFloat(CodigoEmpresa);
            q->Open();
            // A key no note of the firm has is still the document the freight carried.
            linha.insert(QStringLiteral("MODELO"), QStringLiteral("NFE"));
            linha.insert(QStringLiteral("CHAVE_ACESSO"), chave);
            linha.insert(QStringLiteral("TIPO"), QStringLiteral("I"));
            for (q->First(); !q->Eof(); q->Next()) {  // the last one read counts
                const bool saida = q->FieldByName(QStringLiteral("TIPO_DOCUMENTO"))->AsInteger() == 1;
                linha.remove(QStringLiteral("NOTA_SAIDA_RELACIONADA"));
                linha.remove(QStringLiteral("NOTA_ENTRADA_RELACIONADA"));
                linha.insert(QStringLiteral("TIPO"), saida ? QStringLiteral("S") : QStringLiteral("E"));
                linha.insert(saida ? QStringLiteral("NOTA_SAIDA_RELACIONADA") : QStringLiteral("NOTA_ENTRADA_RELACIONADA"), q->FieldByName(QStringLiteral("SEQUENCIAL_NOTA"))->Value());
            }
        } else if (modelo == QLatin1String("1") || modelo == QLatin1String("01") || modelo == QLatin1String("4") || modelo == QLatin1String("04")) {
            const bool papel = modelo.endsWith(QLatin1Char('1'));
            linha.insert(QStringLiteral("MODELO"), papel ? QStringLiteral("NF") : QStringLiteral("NFP"));
            const QString valor = texto(d, "Valor");
            const bool porValor = !valor.isEmpty() && valor != QLatin1String("0");
            auto q = NovaConsulta(QStringLiteral("SELECT P.ID_NOTA_FISCAL_PRODUTOR FROM NOVRA_PEC.NOTA_FISCAL_PRODUTOR P\n"
                                                 " WHERE P.CHAVE_ACESSO IS NULL AND TRUNC(P.DATA_EMISSAO) = TO_DATE(:EMISSAO, 'DD/MM/YYYY')\n"
                                                 "   AND P.ESPECIE = :ESPECIE AND P.NUMERO_NOTA_FISCAL_PRODUTOR = :NUMERO AND P.SERIE = :SERIE")
                                  + (porValor ? QStringLiteral(" AND P.VALOR_TOTAL = :VALOR") : QString())
                                  + QStringLiteral("\n ORDER BY P.ID_NOTA_FISCAL_PRODUTOR"));
            q->ParamByName(QStringLiteral("EMISSAO"))->SetAsString(texto(d, "DataEmissao"));
            q->ParamByName(QStringLiteral("ESPECIE"))->SetAsString(texto(d, "especie"));
            q->ParamByName(QStringLiteral("NUMERO"))->SetAsFloat(d->FieldByName(QStringLiteral("Nota"))->AsFloat());
            q->ParamByName(QStringLiteral("SERIE"))->SetAsString(texto(d, "serie"));
            if (porValor)
                q->ParamByName(QStringLiteral("VALOR"))->SetAsFloat(valor.toDouble());  // as the XML writes it: decimal point
            q->Open();
            if (!q->IsEmpty()) {
                q->Last();
                linha.insert(QStringLiteral("TIPO"), QStringLiteral("R"));
                linha.insert(QStringLiteral("ID_NOTA_FISCAL_PRODUTOR"), q->Fields(0)->Value());
            } else {
                linha.insert(QStringLiteral("TIPO"), QStringLiteral("I"));
                linha.insert(QStringLiteral("SERIE"), texto(d, "serie"));
                linha.insert(QStringLiteral("NUMERO_DOCUMENTO"), d->FieldByName(QStringLiteral("Nota"))->Value());
                const QDate emissao = QDate::fromString(texto(d, "DataEmissao"), QStringLiteral("dd/MM/yyyy"));
                linha.insert(QStringLiteral("DATA_EMISSAO"), emissao.isValid() ? QVariant(QDateTime(emissao, QTime(0, 0))) : QVariant());
            }
        }
        insere(linha);
    }
}
